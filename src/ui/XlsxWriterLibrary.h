#pragma once

#include <QString>
#include <xlsxwriter.h>

// The libxlsxwriter functions the exports use. The library is loaded at run time with its own symbol
// scope: it calls minizip's zip functions, and QuaZip (which reads workbooks) exports functions of the
// same names, so with a plain link the writer's zip calls would land in QuaZip and crash. For that
// reason no target links libxlsxwriter directly.
struct TXlsxWriterLibrary
{
    decltype(&workbook_new_opt) NewWorkbook = nullptr;
    decltype(&workbook_add_worksheet) AddWorksheet = nullptr;
    decltype(&workbook_add_format) AddFormat = nullptr;
    decltype(&format_set_num_format_index) SetNumFormatIndex = nullptr;
    decltype(&worksheet_set_column) SetColumn = nullptr;
    decltype(&worksheet_write_string) WriteString = nullptr;
    decltype(&worksheet_write_number) WriteNumber = nullptr;
    decltype(&worksheet_write_boolean) WriteBoolean = nullptr;
    decltype(&worksheet_merge_range) MergeRange = nullptr;
    decltype(&worksheet_hide) HideSheet = nullptr;
    decltype(&format_set_num_format) SetNumFormat = nullptr;
    decltype(&format_set_bold) SetBold = nullptr;
    decltype(&workbook_close) CloseWorkbook = nullptr;
    decltype(&lxw_workbook_free) FreeWorkbook = nullptr;
    decltype(&lxw_strerror) ErrorText = nullptr;
};

// The library, loaded on first use; null, with the reason in error, when it cannot be loaded.
const TXlsxWriterLibrary* LoadXlsxWriter(QString& error);
