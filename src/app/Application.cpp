#include "Application.h"

#include "DatabaseError.h"
#include "Operator.h"
#include "qxLib.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
        return false;
    } catch (const EDatabaseError& error) {
        ShowInfo(error.Message());
    } catch (const std::exception& error) {
        ShowInfo(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
