// Opens one part of the employee profile for one generated employee, for screenshots:
//   Xvfb :58 -screen 0 1280x900x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 profile_parts_demo other|custom|family|work|education|history|images|picture [W H] &
//   DISPLAY=:58 import -window root part.png
// "history" shows the family tab with a few rows, "images" the image tab with three pictures (the
// last one undecodable), "picture" the picture dialog on a generated picture of W by H pixels.
#include "Database.h"
#include "DemoSession.h"
#include "EmpEditOtherFrm.h"
#include "EmpHistoryFra.h"
#include "EmpImagesFra.h"
#include "EmpimgSet.h"
#include "EmployeeSet.h"
#include "ImageDlgFrm.h"
#include "RelationshipSet.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The result is a white picture of the given size with its top-left quarter in the colour, plus a
// black frame and a diagonal. For example, 640 by 480 gives a 320 by 240 coloured block. The last
// pixel index is width-1 and height-1, which is why the frame uses those values.
QImage Drawing(int width, int height, const QColor& color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 2, height / 2, color);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.drawLine(0, 0, width - 1, height - 1);
    return picture;
}

void AddRelatives(int empId)
{
    TRelationshipSet set;
    set.OpenFor(empId);
    // The three relatives get birth years 1960, 1975 and 1990, from 1960 + i*15.
    const QStringList names = {QStringLiteral("李梅"), QStringLiteral("张建国"), QStringLiteral("张小红")};
    const QStringList relations = {QStringLiteral("母亲"), QStringLiteral("父亲"), QStringLiteral("妹妹")};
    for (int i = 0; i < names.size(); ++i) {
        TRelationshipData row{0,
                              empId,
                              names[i],
                              relations[i],
                              QDate(1960 + i * 15, 3, 8),
                              QStringLiteral("青禾中学 教师"),
                              QString()};
        set.Save(row);
    }
}

void AddImages(int empId)
{
    const QStringList subjects = {QStringLiteral("身份证"), QStringLiteral("毕业证")};
    const QList<QColor> colors = {Qt::darkBlue, Qt::darkRed};
    for (int i = 0; i < subjects.size(); ++i) {
        // Both pictures are 400 by 260, each saved as a .jpg with its subject and a different
        // colour.
        REmpimg image{0, empId, QStringLiteral(".jpg"), subjects[i], Drawing(400, 260, colors[i]), 0};
        TEmpimgSet::Insert(image);
    }
    // This row is written with raw SQL instead of TEmpimgSet::Insert, so the Photo column holds
    // the given bytes, which are not an image. The fixed Id 99 means a second run against the same
    // table would hit the same Id.
    Db().Execute(QStringLiteral("insert into empimages(Id, EmpId, Subject, Ext, Photo) values "
                                "(99, :EmpId, '损坏的图片', '.jpg', :Photo)"),
                 {DBParam(QStringLiteral("EmpId"), empId)},
                 {TxDBParameter{QStringLiteral("Photo"), nullptr, QByteArray("no picture")}});
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(5, {{101, QStringLiteral("车牌号")}, {116, QStringLiteral("体检日期")}});
    if (!session.Connected())
        return 1;

    const QString part = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("other");
    REmployee employee;
    TEmployeeSet::LoadEmployee(1, employee);
    // The other and custom parts, the three record editors and the picture dialog all fall through
    // to return 0 once their call comes back, without entering app.exec().
    if (part == u"other")
        TEmpEditOtherFrm::EditOtherInfo(employee, TEmployeeSet::SaveOtherInfo);
    else if (part == u"custom")
        TEmpEditOtherFrm::EditCustomFields(employee, TEmployeeSet::SaveCustomFields);
    else if (part == u"family" || part == u"work" || part == u"education") {
        // These blank records belong to employee 1 with Id 0; only the work record starts with a
        // date, the first of July 2015.
        TRelationshipData family{0, 1, {}, {}, {}, {}, {}};
        TWorkstoryData work{0, 1, QDate(2015, 7, 1), {}, {}, {}, {}, {}};
        TEducationData education{0, 1, {}, {}, {}, {}, {}, {}};
        // A generic lambda takes any record type and returns true, so each editor is passed a
        // callback that accepts whatever is entered.
        const auto accepted = [](auto&) { return true; };
        if (part == u"family")
            TEmpEditOtherFrm::EditRelationship(family, accepted);
        else if (part == u"work")
            TEmpEditOtherFrm::EditWorkstory(work, accepted);
        else
            TEmpEditOtherFrm::EditEducation(education, accepted);
    } else if (part == u"picture") {
        // The size is read only when both W and H are given (argc > 3); otherwise the picture is
        // 640 by 480.
        const int width = argc > 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 640;
        const int height = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 480;
        QImage picture = Drawing(width, height, Qt::darkGreen);
        QString ext = QStringLiteral(".jpg");
        TImageDlgFrm::Execute(picture, ext);
    } else {
        // The window lives on the stack and owns the frame through its parent pointer. This is the
        // only branch that runs the event loop, so the window stays alive while it is shown.
        QWidget window;
        window.setWindowTitle(employee.Name);
        window.resize(720, 320);
        QWidget* frame = nullptr;
        if (part == u"history") {
            AddRelatives(1);
            auto* history = new TEmpHistoryFra(TEmpHistoryFra::Family, &window);
            history->ShowEmployee(1);
            frame = history;
        } else {
            AddImages(1);
            auto* images = new TEmpImagesFra(&window);
            images->ShowEmployee(1);
            frame = images;
        }
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(frame);
        window.show();
        return app.exec();
    }
    return 0;
}
