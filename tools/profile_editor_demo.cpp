// Opens the employee profile on a generated employee with a photo, images, history rows, pay
// grades and custom fields, on one page, for screenshots:
//   Xvfb :58 -screen 0 1280x900x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 profile_editor_demo [page] &
//   DISPLAY=:58 import -window root profile.png
// page: a tab of "基本信息" (其他项目, 社会关系, 工作经历, 学习经历, 证照资料, 图片信息, 其他备注),
// another section (薪资情况, 入职信息, 离职记录, ...) or "edit" for the edit panel.
#include "DemoSession.h"
#include "EducationSet.h"
#include "EmpimgSet.h"
#include "EmployeeList.h"
#include "EmponEditFrm.h"
#include "PhotoSet.h"
#include "RelationshipSet.h"
#include "WorkstorySet.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTabWidget>

namespace {

// Every date in AddDetails goes through this helper, which turns a calendar day into a QDateTime
// at midnight.
QDateTime Day(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

// A passport-style portrait: a head and shoulders on a blue background.
QImage Portrait()
{
    // The image is created uninitialized, so it is filled with the background before anything is
    // painted; RGB32 gives an opaque picture with no alpha channel.
    QImage image(240, 300, QImage::Format_RGB32);
    image.fill(QColor(92, 148, 214));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 48));
    // The path runs from the bottom-left corner (20,300) up to the neck point (120,205) and back
    // down to (220,300); filling the open path closes it along the bottom edge, which gives a
    // solid shoulder shape.
    QPainterPath shoulders;
    shoulders.moveTo(20, 300);
    shoulders.cubicTo(30, 220, 80, 205, 120, 205);
    shoulders.cubicTo(160, 205, 210, 220, 220, 300);
    painter.drawPath(shoulders);
    painter.setBrush(QColor(236, 196, 164));
    // The neck runs from y 170 to 210, reaching from inside the head ellipse (y 66 to 194) to
    // below the top of the shoulders at 205, so the three shapes join without gaps.
    painter.drawRect(104, 170, 32, 40);
    painter.drawEllipse(QPoint(120, 130), 52, 64);
    painter.setBrush(QColor(30, 24, 20));
    // drawChord measures its angles in sixteenths of a degree, so 0 to 180*16 fills the upper half
    // of the 108 by 90 box as hair over the head, which spans x 68 to 172.
    painter.drawChord(QRect(66, 62, 108, 90), 0, 180 * 16);
    return image;
}

// A scanned page: a certificate form with a title, lines and a seal.
QImage Scan(const QString& title, const QColor& seal)
{
    QImage image(420, 300, QImage::Format_RGB32);
    image.fill(QColor(250, 248, 240));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 100, 60), 4));
    // The 4-pixel pen is centred on the rectangle, so the frame sits 6 to 10 pixels inside each
    // edge of the 420 by 300 page.
    painter.drawRect(8, 8, 404, 284);
    QFont font(QStringLiteral("Noto Sans CJK SC"), 26, QFont::Bold);
    painter.setFont(font);
    painter.drawText(QRect(0, 30, 420, 50), Qt::AlignCenter, title);
    painter.setPen(QPen(QColor(160, 160, 160), 2));
    // This draws writing lines at y 110, 140, 170, 200 and 230; the loop stops before 250.
    for (int y = 110; y < 250; y += 30)
        painter.drawLine(50, y, 370, y);
    painter.setPen(QPen(seal, 5));
    // The seal is a ring of radius 45 that overlaps the lower right ends of the lines; the caller
    // picks its colour.
    painter.drawEllipse(QPoint(320, 220), 45, 45);
    return image;
}

// All the stored detail belongs to employee id, with no return value. The two employee saves are
// separate calls on the same record: S1, S2, F1, D1 and OtherNote are set only after SaveOtherInfo
// and before SaveCustomFields.
void AddDetails(int id)
{
    REmployee e;
    TEmployeeSet::LoadEmployee(id, e);
    e.School = QStringLiteral("浙江大学");
    e.Specialty = QStringLiteral("会计学");
    e.Degree = QStringLiteral("学士");
    e.GraduateDate = Day(2012, 6, 30);
    e.Stature = 172;
    e.Bloodtype = QStringLiteral("A");
    e.Milivice = QStringLiteral("未服兵役");
    e.Religion = QStringLiteral("佛教");
    e.YangBaoId = QStringLiteral("YB-330100-8812");
    e.YiBaoId = QStringLiteral("YL-330100-2207");
    e.Techtitles = QStringLiteral("2018年评为中级会计师");
    e.Biography = QStringLiteral("2012年毕业后进入本公司财务部工作.");
    e.Training = QStringLiteral("2019年参加税务实务培训");
    e.Rewards = QStringLiteral("2020年度优秀员工");
    TEmployeeSet::SaveOtherInfo(e);
    e.S1 = QStringLiteral("羽毛球");
    e.S2 = QStringLiteral("英语六级");
    e.F1 = 3;
    e.D1 = Day(2024, 9, 1);
    e.OtherNote = QStringLiteral("可以出差.");
    TEmployeeSet::SaveCustomFields(e);

    REmpjoin pay;
    TEmployeeSet::LoadEmpjoin(id, pay);
    // EmpId is set after loading, so the saved wage record carries id whatever LoadEmpjoin left in
    // the record.
    pay.EmpId = id;
    pay.Gangchi = QStringLiteral("三级");
    pay.GangchiBZ = 1500.5;
    pay.Jineng = QStringLiteral("中级");
    pay.JinengBZ = 800;
    pay.BankId = QStringLiteral("6222 0212 0300 1234");
    TEmployeeSet::SaveWageInfo(pay);

    // The photo is stored through TPhotoSet, apart from the two images inserted below through
    // TEmpimgSet.
    TPhotoSet::Save(id, Portrait());
    // Each image is saved with the extension .jpg and a subject equal to the title drawn on its
    // scan; the seal colour is what tells the two scans apart.
    REmpimg diploma{
        0, id, QStringLiteral(".jpg"), QStringLiteral("毕业证书"), Scan(QStringLiteral("毕业证书"), Qt::red),
        0};
    TEmpimgSet::Insert(diploma);
    REmpimg card{0,
                 id,
                 QStringLiteral(".jpg"),
                 QStringLiteral("资格证书"),
                 Scan(QStringLiteral("资格证书"), Qt::darkBlue),
                 0};
    TEmpimgSet::Insert(card);

    // Each history set (relatives, work, education) is opened for the employee before any rows are
    // saved through it.
    TRelationshipSet family;
    family.OpenFor(id);
    TRelationshipData mother{0,
                             id,
                             QStringLiteral("王秀英"),
                             QStringLiteral("母亲"),
                             Day(1962, 3, 8),
                             QStringLiteral("杭州市第一中学 教师"),
                             QString()};
    family.Save(mother);
    TRelationshipData spouse{0,
                             id,
                             QStringLiteral("陈明"),
                             QStringLiteral("配偶"),
                             Day(1989, 11, 2),
                             QStringLiteral("杭州银行 客户经理"),
                             QString()};
    family.Save(spouse);
    TWorkstorySet work;
    work.OpenFor(id);
    TWorkstoryData before{0,
                          id,
                          Day(2010, 7, 1),
                          Day(2010, 9, 30),
                          QStringLiteral("杭州华信会计师事务所"),
                          QStringLiteral("实习生"),
                          QStringLiteral("刘经理"),
                          QString()};
    work.Save(before);
    TEducationSet school;
    school.OpenFor(id);
    TEducationData university{0,
                              id,
                              Day(2008, 9, 1),
                              Day(2012, 6, 30),
                              QStringLiteral("浙江大学"),
                              QStringLiteral("本科"),
                              QStringLiteral("张老师"),
                              QString()};
    school.Save(university);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The session is given pairs of a number and a label for the custom fields, alongside the
    // leading count.
    TDemoSession session(20, {{101, QStringLiteral("爱好")},
                              {102, QStringLiteral("外语")},
                              {113, QStringLiteral("子女数")},
                              {116, QStringLiteral("体检日期")}});
    if (!session.Connected())
        return 1;

    const int id = 1;
    AddDetails(id);
    TEmployeeList list;
    // The list is opened and positioned on the record with Id 1 before the profile editor is
    // installed, so the editor shows that employee when list.Open() runs.
    list.OpenWhere();
    list.DataSet().Locate(QStringLiteral("Id"), id);
    InstallProfileEditor(list, nullptr);
    list.Open();
    TEmponEditFrm* editor = nullptr;
    // The editor is not returned to this code, so it is found among the top-level widgets; the
    // last match wins, and the program exits with 1 if there is none.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<TEmponEditFrm*>(widget))
            editor = found;
    }
    if (!editor)
        return 1;
    editor->move(20, 20);

    // The page text picks one of three paths. "edit" triggers the edit action, a name listed in
    // Sections() selects that section, and any other text is compared with the tab titles of
    // PageControl1. Text that matches nothing, including the empty default, leaves the editor as
    // it opened.
    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    auto* tabs = editor->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    if (page == u"edit") {
        editor->findChild<QAction*>(QStringLiteral("EditAction1"))->trigger();
    } else if (TEmponEditFrm::Sections().contains(page)) {
        editor->SelectSection(page);
    } else {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == page)
                tabs->setCurrentIndex(i);
        }
    }
    return app.exec();
}
