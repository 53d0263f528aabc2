#pragma once
// Plays the user's part in the field editor: clicks on its boxes and its
// type list, and a whole definition typed, chosen and ticked.
#include "data/design/TableDesign.h"

class QCheckBox;
class FieldDefinesFrame;

// A definition of the values given.
FieldDefinition Definition(FieldEditType editType, const QString& name, const QString& type, const QString& size,
                           bool key, bool autoInc, bool notNull, bool unique, bool caseMark, const QString& defaultValue);
// A click on the box's mark.
void ClickBox(QCheckBox* box);
// Opens the type list with a click on the type box and clicks the entry.
void ChooseType(FieldDefinesFrame& frame, const QString& type);
// Types the name (when its row takes input), chooses the type, types the
// size, clicks the boxes whose state differs from the definition's and
// types the default, in the order of the rows.
void EnterDefinition(FieldDefinesFrame& frame, const FieldDefinition& definition);
