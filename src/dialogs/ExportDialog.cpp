/*
 * Lets the user pick how data is exported and remembers the answer for the next time.
 * ChooseExportOptions reads the stored choices, turns them into ExportOptions with FromChoices,
 * loads them into the inputs and runs the dialog. The export button goes through Refusal, so the
 * dialog is accepted only with a usable delimiter for CSV; then Chosen reads the inputs back and
 * ToChoices turns them into text for the store. The combo boxes, the key tables and the enums are
 * tied together by position, so their orders must agree.
 */
#include "dialogs/ExportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "data/store/TransferChoices.h"
#include "dialogs/DialogChrome.h"
#include "kit/KitMessages.h"
#include "kit/chrome/TitleBar.h"

namespace {
using namespace DialogChrome::EditorLayout;
constexpr int kMargin = 24;
constexpr QSize kDesignSize(560, 400);

// Indexed by the numeric values of ExportFormat, and the encodings by those of TextEncoding: the
// third format entry, the third format key and the enum value 2 are one and the same choice. A new
// entry goes into the label table and the key table at the same position.
const char* const kFormats[] = {"CSV", "TSV", "JSON", "XLSX", "SQL (INSERT 语句)"};
const char* const kEncodings[] = {"UTF-8 (带 BOM, Excel 可直接打开)", "UTF-8", "GB18030 (GBK)"};
// These words are what the settings store holds. After a key is renamed, a choice stored under the
// old word is no longer found and falls back to the first entry.
const char* const kFormatKeys[] = {"csv", "tsv", "json", "xlsx", "sql"};
const char* const kEncodingKeys[] = {"utf8bom", "utf8", "gb18030"};

QLabel* RowLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFixedSize(kLabelWidth, kRowHeight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

// The array's length is deduced, so a table can grow without a change here. The comparison is
// case-sensitive, and an empty or unknown key gives `fallback`.
template <std::size_t N>
int IndexOf(const char* const (&keys)[N], const QString& key, int fallback) {
  for (std::size_t i = 0; i < N; ++i)
    if (key == QLatin1String(keys[i])) return static_cast<int>(i);
  return fallback;
}
}  // namespace

ExportDialog::ExportDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmExportData"));
  setWindowTitle(QStringLiteral("导出数据"));
  tbTitleBar = DialogChrome::AddTitleBar(*this);
  DialogChrome::UseEditorColours(*tbTitleBar);
  QVBoxLayout* outer = DialogChrome::ContentLayout(*this, *tbTitleBar);
  layExportOptions = new QWidget(this);
  layExportOptions->setObjectName(QStringLiteral("layExportOptions"));
  outer->addWidget(layExportOptions);
  auto* rows = new QVBoxLayout(layExportOptions);
  rows->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);
  rows->setSpacing(kRowGap);

  cbxExportFormat = new QComboBox(layExportOptions);
  cbxExportFormat->setObjectName(QStringLiteral("cbxExportFormat"));
  for (const char* format : kFormats) cbxExportFormat->addItem(QString::fromUtf8(format));
  cbxExportEncoding = new QComboBox(layExportOptions);
  cbxExportEncoding->setObjectName(QStringLiteral("cbxExportEncoding"));
  for (const char* encoding : kEncodings) cbxExportEncoding->addItem(QString::fromUtf8(encoding));
  cbxExportDelimiter = new QComboBox(layExportOptions);
  cbxExportDelimiter->setObjectName(QStringLiteral("cbxExportDelimiter"));
  // Editable, so a character outside the list can be typed. It also lets Load put in a stored
  // delimiter that is not listed, such as a tab; a combo box that is not editable would ignore
  // that text.
  cbxExportDelimiter->setEditable(true);
  cbxExportDelimiter->addItems({QStringLiteral(","), QStringLiteral(";"), QStringLiteral("|")});
  chkExportHeader = new QCheckBox(QStringLiteral("第一行写入字段名"), layExportOptions);
  chkExportHeader->setObjectName(QStringLiteral("chkExportHeader"));
  edtExportNullText = new QLineEdit(layExportOptions);
  edtExportNullText->setObjectName(QStringLiteral("edtExportNullText"));
  edtExportNullText->setPlaceholderText(QStringLiteral("(空)"));
  cbxExportLineEnd = new QComboBox(layExportOptions);
  cbxExportLineEnd->setObjectName(QStringLiteral("cbxExportLineEnd"));
  cbxExportLineEnd->addItems({QStringLiteral("CRLF (Windows)"), QStringLiteral("LF")});

  const struct {
    const char* label;
    QWidget* input;
  } inputs[] = {{"格式:", cbxExportFormat},         {"编码:", cbxExportEncoding},
                {"分隔符:", cbxExportDelimiter},    {"字段名:", chkExportHeader},
                {"NULL 写为:", edtExportNullText}, {"换行:", cbxExportLineEnd}};
  // The labels share one fixed width and the inputs take the rest of the row, which lines the
  // inputs up in a column.
  for (const auto& input : inputs) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(RowLabel(QString::fromUtf8(input.label), layExportOptions));
    input.input->setFixedHeight(kRowHeight);
    row->addWidget(input.input, 1);
    rows->addLayout(row);
  }
  rows->addStretch(1);
  sbtnExport = new QPushButton(QStringLiteral("导出"), layExportOptions);
  sbtnExport->setObjectName(QStringLiteral("sbtnExport"));
  sbtnExport->setDefault(true);
  sbtnCancel = new QPushButton(QStringLiteral("取消"), layExportOptions);
  sbtnCancel->setObjectName(QStringLiteral("sbtnCancel"));
  rows->addLayout(DialogChrome::ButtonRow(layExportOptions, sbtnExport, sbtnCancel,
                                          QSize(kButtonWidth, kButtonHeight), kButtonGap));
  SetFormScale(1);
  connect(cbxExportFormat, &QComboBox::currentIndexChanged, this, &ExportDialog::FollowFormat);
  connect(sbtnExport, &QPushButton::clicked, this, &ExportDialog::Export);
  connect(sbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The first format became current while the items were added, before the signal was connected,
  // so the inputs have to be matched to it by hand.
  FollowFormat();
}

void ExportDialog::SetFormScale(float scale) {
  DialogChrome::ScaleDialog(*this, *tbTitleBar, *layExportOptions, kDesignSize, scale);
}

void ExportDialog::Load(const ExportOptions& options) {
  FName = options.name;
  cbxExportFormat->setCurrentIndex(static_cast<int>(options.format));
  cbxExportEncoding->setCurrentIndex(static_cast<int>(options.encoding));
  cbxExportDelimiter->setCurrentText(QString(options.delimiter));
  chkExportHeader->setChecked(options.header);
  edtExportNullText->setText(options.nullText);
  cbxExportLineEnd->setCurrentIndex(options.crlf ? 0 : 1);
  // setCurrentIndex sends no signal when the index stays the same, for instance when CSV is loaded
  // into a new dialog, so the inputs are brought into line here as well.
  FollowFormat();
}

// Reads the inputs that FollowFormat has disabled too, so their settings are still stored and come
// back when a format that uses them is chosen.
ExportOptions ExportDialog::Chosen() const {
  ExportOptions options;
  options.format = static_cast<ExportFormat>(cbxExportFormat->currentIndex());
  options.encoding = static_cast<TextEncoding>(cbxExportEncoding->currentIndex());
  const QString delimiter = cbxExportDelimiter->currentText();
  // Refusal checks the delimiter for CSV alone, so with another format the box may hold text of
  // any length. With ";;" and JSON, for example, the delimiter stays at the default of
  // ExportOptions.
  if (delimiter.size() == 1) options.delimiter = delimiter.front();
  options.header = chkExportHeader->isChecked();
  options.nullText = edtExportNullText->text();
  options.crlf = cbxExportLineEnd->currentIndex() == 0;
  options.name = FName;
  return options;
}

QString ExportDialog::Refusal() const {
  const ExportFormat format = static_cast<ExportFormat>(cbxExportFormat->currentIndex());
  const QString delimiter = cbxExportDelimiter->currentText();
  // The length is tested first because front() needs a string that is not empty. Of the white
  // space characters only the tab passes: "|" and a tab are usable, while an empty box, a blank, a
  // quote and "ab" are refused. The size counts UTF-16 units, so a character that takes two of
  // them, such as an emoji, is refused as well.
  const bool usable = delimiter.size() == 1 && delimiter != QLatin1String("\"") &&
                      (delimiter == QLatin1String("\t") || !delimiter.front().isSpace());
  if (format == ExportFormat::Csv && !usable) return QStringLiteral(" 分隔符应是一个字符 (不能是引号或空格) ");
  return QString();
}

// CSV enables every input, and TSV all but the delimiter. XLSX leaves the header line, SQL the
// line ends, and JSON nothing besides the format itself.
void ExportDialog::FollowFormat() {
  const auto format = static_cast<ExportFormat>(cbxExportFormat->currentIndex());
  const bool text = format == ExportFormat::Csv || format == ExportFormat::Tsv;
  cbxExportEncoding->setEnabled(text);
  cbxExportDelimiter->setEnabled(format == ExportFormat::Csv);
  chkExportHeader->setEnabled(format != ExportFormat::Json && format != ExportFormat::Sql);
  edtExportNullText->setEnabled(text);
  cbxExportLineEnd->setEnabled(text || format == ExportFormat::Sql);
}

// After a refusal the dialog stays open with its inputs untouched, so the user can correct the
// delimiter.
void ExportDialog::Export() {
  const QString refusal = Refusal();
  if (!refusal.isEmpty()) {
    KitMessages::Show(refusal);
    return;
  }
  accept();
}

// The key tables are indexed without a range check, so format and encoding must be values that the
// tables cover. The name is left out, as it belongs to a single export and not to the remembered
// choices.
QMap<QString, QString> ExportDialog::ToChoices(const ExportOptions& options) {
  return {{QStringLiteral("export.format"), QLatin1String(kFormatKeys[static_cast<int>(options.format)])},
          {QStringLiteral("export.encoding"), QLatin1String(kEncodingKeys[static_cast<int>(options.encoding)])},
          {QStringLiteral("export.delimiter"), QString(options.delimiter)},
          {QStringLiteral("export.header"), options.header ? QStringLiteral("1") : QStringLiteral("0")},
          {QStringLiteral("export.null"), options.nullText},
          {QStringLiteral("export.lineend"), options.crlf ? QStringLiteral("crlf") : QStringLiteral("lf")}};
}

// Accepts a map with missing or unknown entries. An empty one, as on first use, gives CSV, UTF-8
// with BOM, a header line, an empty text for NULL and CRLF, with the delimiter at the default of
// ExportOptions.
ExportOptions ExportDialog::FromChoices(const QMap<QString, QString>& choices) {
  ExportOptions options;
  options.format = static_cast<ExportFormat>(IndexOf(kFormatKeys, choices.value(QStringLiteral("export.format")), 0));
  options.encoding =
      static_cast<TextEncoding>(IndexOf(kEncodingKeys, choices.value(QStringLiteral("export.encoding")), 0));
  const QString delimiter = choices.value(QStringLiteral("export.delimiter"));
  if (delimiter.size() == 1) options.delimiter = delimiter.front();
  // Anything but "0" switches the header on, and below anything but "lf" means CRLF.
  options.header = choices.value(QStringLiteral("export.header"), QStringLiteral("1")) != QLatin1String("0");
  options.nullText = choices.value(QStringLiteral("export.null"));
  options.crlf = choices.value(QStringLiteral("export.lineend")) != QLatin1String("lf");
  return options;
}

std::optional<ExportOptions> ChooseExportOptions(QWidget* owner, DataModule& dm, const CallBackParams& params,
                                                 const QString& name) {
  QWidget* ownerWindow = owner ? owner->window() : nullptr;
  ExportDialog dialog(ownerWindow);
  DialogChrome::ApplyParams(dialog, *dialog.tbTitleBar, ownerWindow, params);
  TransferChoices store(dm);
  ExportOptions options;
  // When the stored choices cannot be read, the user is told and the dialog opens with the
  // defaults of ExportOptions.
  try {
    options = ExportDialog::FromChoices(store.Load());
  } catch (const std::exception& error) {
    dm.ShowMessage(QString::fromUtf8(error.what()));
  }
  // Set after the load, because the assignment above replaces the whole structure. The dialog
  // carries the name along unchanged and Chosen gives it back.
  options.name = name;
  dialog.Load(options);
  dialog.SetFormScale(params.Scale);
  DialogChrome::CentreOver(dialog, ownerWindow);
  // A cancelled dialog returns before the save, so the earlier choices stay in the store.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const ExportOptions chosen = dialog.Chosen();
  // The export goes on even when its choices could not be kept.
  try {
    store.Save(ExportDialog::ToChoices(chosen));
  } catch (const std::exception& error) {
    dm.ShowMessage(QString::fromUtf8(error.what()));
  }
  return chosen;
}
