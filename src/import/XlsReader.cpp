#include "XlsReader.h"

#include "DataSet.h"
#include "ImportError.h"

#include <QFile>
#include <freexl.h>

TXlsReader::TXlsReader(const QString& path) : FPath(path)
{
    // The handle is closed and cleared before throwing because a constructor that throws never
    // reaches the destructor.
    if (freexl_open(QFile::encodeName(path).constData(), &FHandle) != FREEXL_OK) {
        freexl_close(FHandle);
        FHandle = nullptr;
        throw EImportError(DamagedWorkbookText(path));
    }
    unsigned int info = 0;
    // If the password query itself fails, the file is read as unprotected.
    if (freexl_get_info(FHandle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(FHandle);
        FHandle = nullptr;
        throw EImportError(EncryptedWorkbookText(path));
    }
    unsigned int count = 0;
    freexl_get_info(FHandle, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        // A sheet whose name cannot be fetched is left out of FSheets.
        if (freexl_get_worksheet_name(FHandle, static_cast<unsigned short>(i), &name) == FREEXL_OK)
            FSheets.append({QString::fromUtf8(name), false});
    }
}

TXlsReader::~TXlsReader()
{
    if (FHandle)
        freexl_close(FHandle);
}

QList<TSheetInfo> TXlsReader::Sheets() const
{
    return FSheets;
}

TSheetData TXlsReader::ReadSheet(int index, const TImportProgress& progress)
{
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(FHandle, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(FHandle, &rows, &columns) != FREEXL_OK)
        throw EImportError(DamagedWorkbookText(FPath));
    TSheetData sheet;
    // Progress here counts rows.
    TProgressStep step(progress, int(rows));
    for (unsigned int row = 0; row < rows; ++row) {
        step.At(int(row));
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            // One unreadable cell fails the whole sheet.
            if (freexl_get_cell_value(FHandle, row, column, &value) != FREEXL_OK)
                throw EImportError(DamagedWorkbookText(FPath));
            TSheetCell cell;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell = {TSheetCell::Number, QString::number(value.value.int_value)};
                break;
            case FREEXL_CELL_DOUBLE:
                cell = {TSheetCell::Number, FloatText(value.value.double_value)};
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell = {TSheetCell::Text, QString::fromUtf8(value.value.text_value)};
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                // Date and time cells keep freexl's own text.
                cell = {TSheetCell::Date, QString::fromUtf8(value.value.text_value)};
                break;
            // Any other cell type, empty cells included, is not placed, so the row stays Empty
            // there.
            default:
                continue;
            }
            // Empty text is not placed either, so trailing blanks never lengthen a row.
            if (cell.Type == TSheetCell::Text && cell.Value.isEmpty())
                continue;
            Put(sheet, int(row), column, std::move(cell));
        }
    }
    step.Done();
    return sheet;
}
