/*
 * Catches any exception that escapes event delivery, shows it to the user and reports that event
 * as unhandled. ReportCurrentError rethrows the active exception to sort it by type, and shows
 * nothing for EAbort.
 */
#include "Application.h"

#include "DatabaseError.h"
#include "Operator.h"
#include "qxLib.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentError();
    }
    return false;
}

void ReportCurrentError()
{
    try {
        throw;
    } catch (const EAbort&) {
    } catch (const EDatabaseError& error) {
        ShowInfo(error.Message());
    } catch (const std::exception& error) {
        ShowInfo(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowInfo(QStringLiteral("程序发生了未知错误."));
    }
}
