/*
 * Loads libxlsxwriter once with dlopen and resolves every function in the header's table into it.
 * The load result, with its failure text, is kept in a function-local static. A failed load is
 * therefore not retried, and every caller gets the same error.
 */
#include "XlsxWriterLibrary.h"

#include <dlfcn.h>

namespace {

struct TLoadResult
{
    TXlsxWriterLibrary Library;
    QString Error;
    bool Loaded = false;
};

// Casts the address from dlsym to the table field's pointer type; false when the symbol is absent.
template <typename F> bool Resolve(void* handle, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

TLoadResult Load()
{
    TLoadResult result;
    // RTLD_DEEPBIND puts the library's own dependencies (minizip) ahead of what the process already
    // holds (QuaZip) when its symbols are bound.
    void* handle = dlopen("libxlsxwriter.so." LXW_SOVERSION, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    // dlerror gives the reason the open failed, which becomes the caller's error text.
    if (!handle) {
        result.Error = QString::fromLocal8Bit(dlerror());
        return result;
    }
    TXlsxWriterLibrary& lib = result.Library;
    // The && chain stops at the first unresolved name, so Loaded is false and the dlerror read
    // below reports that symbol.
    result.Loaded = Resolve(handle, "workbook_new_opt", lib.NewWorkbook) &&
                    Resolve(handle, "workbook_add_worksheet", lib.AddWorksheet) &&
                    Resolve(handle, "workbook_add_format", lib.AddFormat) &&
                    Resolve(handle, "format_set_num_format_index", lib.SetNumFormatIndex) &&
                    Resolve(handle, "worksheet_set_column", lib.SetColumn) &&
                    Resolve(handle, "worksheet_write_string", lib.WriteString) &&
                    Resolve(handle, "worksheet_write_number", lib.WriteNumber) &&
                    Resolve(handle, "worksheet_write_boolean", lib.WriteBoolean) &&
                    Resolve(handle, "worksheet_merge_range", lib.MergeRange) &&
                    Resolve(handle, "worksheet_hide", lib.HideSheet) &&
                    Resolve(handle, "format_set_num_format", lib.SetNumFormat) &&
                    Resolve(handle, "format_set_bold", lib.SetBold) &&
                    Resolve(handle, "workbook_close", lib.CloseWorkbook) &&
                    Resolve(handle, "lxw_workbook_free", lib.FreeWorkbook) &&
                    Resolve(handle, "lxw_strerror", lib.ErrorText);
    if (!result.Loaded)
        result.Error = QString::fromLocal8Bit(dlerror());
    return result;
}

} // namespace

const TXlsxWriterLibrary* LoadXlsxWriter(QString& error)
{
    // Initialized on the first call only, under the C++11 rules for function-local statics.
    static const TLoadResult result = Load();
    error = result.Error;
    return result.Loaded ? &result.Library : nullptr;
}
