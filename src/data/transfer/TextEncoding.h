#pragma once
// The encodings of the text files the program writes and reads: UTF-8
// with its byte order mark (what Excel opens directly), plain UTF-8, and
// GB18030 (the superset of GBK).
enum class TextEncoding { Utf8Bom, Utf8, Gb18030 };
