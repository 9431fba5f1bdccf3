/*
 * Builds and runs the main desktop window: a menu bar, a banner strip with the exit button, a tab
 * bar that switches between a personnel panel and a payroll panel of picture buttons, a bottom
 * strip with a hint label, and a reminder strip. Every command goes to the Tmall facade. The menu
 * actions are made first, because the personnel buttons and the recruiting and training drop-downs
 * reuse those actions by looking them up by their text. Button pictures are copied from resources
 * into the home directory on start and read from there. Closing the window runs the OnShutdown
 * callback once.
 */
#include "MainFrm.h"

#include "DeptPickFrm.h"
#include "DesktopOpener.h"
#include "Facade.h"
#include "Help.h"
#include "HintFra.h"
#include "Link.h"
#include "LoginFrm.h"
#include "Operator.h"
#include "OperatorRight.h"
#include "OperatorsFrm.h"
#include "PasswordChangerFrm.h"
#include "Product.h"
#include "ProgramHome.h"
#include "UserRightsFrm.h"
#include "qxImgBtn.h"
#include "qxLib.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QString PanelColour = QStringLiteral("#F6F9F8");
const QString WebPage = QStringLiteral("https://www.qinghe-hr.example.com/");
const QString SupportMail = QStringLiteral("mailto:support@qinghe-hr.example.com");
// The tools menu starts with five actions that always stay: 记事本, 计算器, a separator, 配置... and
// another separator. RebuildToolsMenu removes only what follows them.
constexpr int FixedToolItems = 5;

// Makes a fixed-height strip whose picture is drawn through a style sheet keyed by the strip's
// object name, so the rule reaches this widget and not its children.
QWidget* PictureStrip(const char* name, const QString& resource, int height, QWidget* parent)
{
    auto* strip = new QWidget(parent);
    strip->setFixedHeight(height);
    // Without this attribute a plain QWidget does not paint its style-sheet background.
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setObjectName(QLatin1String(name));
    // The pictures are drawn to be stretched to the window's width.
    strip->setStyleSheet(QStringLiteral("#%1 { border-image: url(%2) 0 0 0 0 stretch stretch; }")
                             .arg(strip->objectName(), resource));
    return strip;
}

// Lays out picture buttons in rows, centred on a plain panel.
QWidget* ButtonPanel(const char* name, QWidget* parent)
{
    // PlaceInPanel later finds this grid through findChild, so the panel's first QGridLayout must
    // be the button grid.
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(QLatin1String(name), PanelColour));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(28);
    grid->setVerticalSpacing(20);
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(20, 28, 20, 20);
    auto* row = new QHBoxLayout;
    // Stretches on both sides keep the grid centred at its natural width.
    row->addStretch();
    row->addLayout(grid);
    row->addStretch();
    outer->addLayout(row);
    // The trailing stretch keeps the button rows at the top of the panel.
    outer->addStretch();
    return panel;
}

void PlaceInPanel(QWidget* panel, QWidget* button, int index)
{
    constexpr int PerRow = 5;
    auto* grid = panel->findChild<QGridLayout*>();
    // Buttons fill rows of five from left to right, so index 7 lands in row 1, column 2. Ten
    // personnel buttons make two full rows; eight payroll buttons make rows of five and three.
    grid->addWidget(button, index / PerRow, index % PerRow);
}

} // namespace

void EnsureDesktopPictures()
{
    // Only resource files without a dot in their name are copied, and they are the button and
    // title pictures read by name from the home directory. The named .png strips stay in
    // resources. A file already present is never overwritten.
    const QDir pictures(QStringLiteral(":/desktop"));
    for (const QString& name : pictures.entryList(QDir::Files)) {
        if (name.contains(u'.'))
            continue;
        const QString target = HomeFile(name);
        if (!QFile::exists(target) && QFile::copy(pictures.filePath(name), target))
            QFile::setPermissions(target,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

TmainFrm::TmainFrm(Tmall& facade, QWidget* parent) : QMainWindow(parent), FFacade(facade)
{
    setObjectName(QStringLiteral("mainFrm"));
    setWindowTitle(QStringLiteral("%1 - %2").arg(Product::Title, Product::Edition));
    // Registered before anything else, so facade commands run from the menus parent their windows
    // on this window.
    FFacade.SetMainWindow(this);
    EnsureDesktopPictures();
    // Must run before the panels: the personnel panel looks up menu actions by text and uses
    // FRecruitMenu and FTrainingMenu, which this creates.
    BuildMenus();

    auto* desktop = new QWidget(this);
    auto* layout = new QVBoxLayout(desktop);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildBanner());
    layout->addWidget(BuildBar());
    pnlRenshi1 = BuildPersonnelPanel();
    pnlGongzi1 = BuildPayrollPanel();
    layout->addWidget(pnlRenshi1, 1);
    layout->addWidget(pnlGongzi1, 1);
    layout->addWidget(BuildBottom());
    FHintFra = new THintFra(desktop);
    FHintFra->setFixedHeight(60);
    // The reminder strip shows only while it holds reminders; until then the desktop reaches the bottom.
    FHintFra->hide();
    layout->addWidget(FHintFra);
    setCentralWidget(desktop);

    // The window starts on the personnel panel with its tab button lit.
    imgBtnRS1->ShowHighlighted();
    ShowPersonnel();
    // The screen-width layout is applied once, for the screen the window is on at construction.
    // screen() may be null, and then the full layout stays.
    if (const QScreen* screen = this->screen())
        ApplyScreenWidth(screen->geometry().width());
    // Appends the stored tool links after the fixed tools items.
    RebuildToolsMenu();
    new QShortcut(QKeySequence(Qt::Key_F1), this, [] { OpenHelpTopic(QStringLiteral("main")); });
    resize(1024, 700);
}

TqxImgBtn* TmainFrm::NewButton(QWidget* parent, const char* name, const QString& code, const QString& hint)
{
    auto* button = new TqxImgBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    QString error;
    // Picture names come from the code: code 100 reads Z100A and Z100B from the home directory. A
    // load failure is reported with the code, but the button is still returned and placed.
    if (!button->LoadPictures(HomeFile(u'Z' + code + u'A'), HomeFile(u'Z' + code + u'B'), error))
        Prompter().Ask(TPrompter::Information, code + u':' + error, TPrompter::Ok, TPrompter::Ok);
    // A button without a hint leaves the hint label alone on hover. Leaving any button restores
    // the greeting.
    if (!hint.isEmpty())
        connect(button, &TqxImgBtn::MouseEntered, this, [this, hint] { lblHint1->setText(hint); });
    connect(button, &TqxImgBtn::MouseLeft, this, &TmainFrm::ShowGreeting);
    return button;
}

void TmainFrm::ConnectCommand(TqxImgBtn* button, QAction* action)
{
    // The picture button fires the same QAction as the menu item, so both run one handler.
    connect(button, &TqxImgBtn::Clicked, action, &QAction::trigger);
}

void TmainFrm::ConnectMenu(TqxImgBtn* button, QMenu* menu)
{
    // The button is reset to its normal look, then the menu pops up at the button's bottom-left
    // corner in global coordinates.
    connect(button, &TqxImgBtn::Clicked, this, [button, menu] {
        button->ShowNormal();
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
}

QWidget* TmainFrm::BuildBanner()
{
    // The title picture is loaded later, by ShowPersonnel and ShowPayroll.
    Image6 = PictureStrip("Image6", QStringLiteral(":/desktop/banner.png"), 100, this);
    imgSystemTitle1 = new TqxImgBtn(Image6);
    imgSystemTitle1->setObjectName(QStringLiteral("imgSystemTitle1"));
    imgSystemTitle1->move(16, 18);
    imgBtnExit1 =
        NewButton(Image6, "imgBtnExit1", QStringLiteral("001"), QStringLiteral("退出, 关闭并返回上一个界面"));
    // Exit closes the main window, which runs closeEvent and its shutdown callback.
    connect(imgBtnExit1, &TqxImgBtn::Clicked, this, &QWidget::close);
    auto* row = new QHBoxLayout(Image6);
    row->setContentsMargins(16, 18, 50, 18);
    row->addWidget(imgSystemTitle1);
    row->addStretch();
    row->addWidget(imgBtnExit1);
    return Image6;
}

QWidget* TmainFrm::BuildBar()
{
    Image1 = PictureStrip("Image1", QStringLiteral(":/desktop/bar.png"), 50, this);
    imgBtnRS1 = NewButton(Image1, "imgBtnRS1", QStringLiteral("003"), QString());
    imgBtnGZ1 = NewButton(Image1, "imgBtnGZ1", QStringLiteral("004"), QString());
    connect(imgBtnRS1, &TqxImgBtn::Clicked, this, &TmainFrm::ShowPersonnel);
    connect(imgBtnGZ1, &TqxImgBtn::Clicked, this, &TmainFrm::ShowPayroll);
    auto* row = new QHBoxLayout(Image1);
    row->setContentsMargins(16, 6, 16, 0);
    row->setSpacing(8);
    // The tabs sit on the bar's bottom edge. ApplyScreenWidth moves them to the top on small
    // screens through these same layout items.
    row->addWidget(imgBtnRS1, 0, Qt::AlignBottom);
    row->addWidget(imgBtnGZ1, 0, Qt::AlignBottom);
    row->addStretch();
    return Image1;
}

QWidget* TmainFrm::BuildPersonnelPanel()
{
    QWidget* panel = ButtonPanel("pnlRenshi1", this);
    struct TButton
    {
        const char* Name;
        const char* Code;
        QString Hint;
        QString Command; // the action, or empty for a drop-down menu
        QMenu* Menu;
    };
    // Each entry either triggers the menu action with the same text or opens a drop-down. A
    // Command text must match an action made in BuildMenus, such as 调职记录.
    const TButton buttons[] = {
        {"imgBtnRsFuZhi1", "100", QStringLiteral("职员列表, 查看添加修改删除以及相关的人事信息操作"),
         QStringLiteral("职员列表"), nullptr},
        {"imgBtnRsZhaoPing1", "101", QStringLiteral("招聘, 包括设置招聘岗位,录入应聘者资料,入职等流程"),
         QString(), FRecruitMenu},
        {"imgBtnRsDiaoZhi1", "102", QStringLiteral("调职, 录入调职信息,查询调职记录等"),
         QStringLiteral("调职记录"), nullptr},
        {"imgBtnRsLiZhi1", "103", QStringLiteral("离职, 录入离职信息及查询历史离职记录等"),
         QStringLiteral("离职记录"), nullptr},
        {"imgBtnRsJiangChen1", "105", QStringLiteral("奖惩, 奖励或惩罚信息的输入与查询"),
         QStringLiteral("奖惩记录"), nullptr},
        {"imgBtnRsKaoHe1", "106", QStringLiteral("考核, 录入和查询职员的各次考核成绩及相关信息"),
         QStringLiteral("考核记录"), nullptr},
        {"imgBtnRsXiuJia1", "107", QStringLiteral("休假, 录入和查询职员的休假记录"),
         QStringLiteral("休假记录"), nullptr},
        {"imgRsZhenZhao1", "108", QStringLiteral("证照, 录入和查看职员的各类证照信息,包括图片"),
         QStringLiteral("证照记录"), nullptr},
        {"imgBtnHeTong1", "109", QStringLiteral("合同, 职员合同管理,包括合同到期提醒"),
         QStringLiteral("合同记录"), nullptr},
        {"imgRsPeiXun1", "110", QStringLiteral("培训, 包括培训机构和课程的设置及培训记录管理"), QString(),
         FTrainingMenu},
    };
    int index = 0;
    for (const TButton& entry : buttons) {
        TqxImgBtn* button = NewButton(panel, entry.Name, QLatin1String(entry.Code), entry.Hint);
        if (entry.Menu)
            ConnectMenu(button, entry.Menu);
        else
            ConnectCommand(button, ActionByText(entry.Command));
        PlaceInPanel(panel, button, index++);
    }
    return panel;
}

QWidget* TmainFrm::BuildPayrollPanel()
{
    QWidget* panel = ButtonPanel("pnlGongzi1", this);
    struct TButton
    {
        const char* Name;
        const char* Code;
        QString Hint;
        // A pointer to a Tmall member, called on FFacade. Because these members are virtual, a
        // class derived from Tmall gets its own overrides.
        void (Tmall::*Command)();
    };
    const TButton buttons[] = {
        {"imgBtnAccount1", "201", QStringLiteral("账套设置, 创建新的账套,编辑工资项目,设置计算公式等"),
         &Tmall::OpenWageAccounts},
        {"imgBtnAccountemp1", "202", QStringLiteral("员工账套设置, 设置员工适合的工资账套"),
         &Tmall::OpenAccountEmployees},
        {"imgBtnMonth1", "203", QStringLiteral("工资表, 每月工资数据录入,查看,打印等"),
         &Tmall::OpenWageSheets},
        {"imgBtnAccountablemp1", "204",
         QStringLiteral("工资记录明细表, 查看某员工或某部门的工资记录(变动)表"), &Tmall::OpenWageDetails},
        {"imgBtnDeptCount1", "205", QStringLiteral("月份工资统计表, 统计部门或员工各个月份的工资金额"),
         &Tmall::OpenTotalsByMonth},
        {"imgBtnItemCount1", "206", QStringLiteral("工资项目统计表, 按一定的条件统计工资账套内的各项目金额"),
         &Tmall::OpenTotalsByItem},
        {"imgBtnJijian1", "208", QString(), &Tmall::OpenPieceWork},
        {"imgBtnBene1", "209", QStringLiteral("福利费发放, 员工福利费发放管理"), &Tmall::OpenWelfarePay},
    };
    int index = 0;
    for (const TButton& entry : buttons) {
        TqxImgBtn* button = NewButton(panel, entry.Name, QLatin1String(entry.Code), entry.Hint);
        // Copied into a local so the lambda holds the pointer by value; the buttons array ends
        // with this function.
        const auto command = entry.Command;
        connect(button, &TqxImgBtn::Clicked, this, [this, command] { (FFacade.*command)(); });
        PlaceInPanel(panel, button, index++);
    }
    return panel;
}

QWidget* TmainFrm::BuildBottom()
{
    // The hint label sits on the bottom strip. NewButton's hover handlers write button hints into
    // it, and ShowGreeting writes the greeting.
    imgBtm1 = PictureStrip("imgBtm1", QStringLiteral(":/desktop/bottom.png"), 118, this);
    lblHint1 = new QLabel(QStringLiteral("工资管理系统"), imgBtm1);
    lblHint1->setObjectName(QStringLiteral("lblHint1"));
    lblHint1->setStyleSheet(QStringLiteral("background: transparent; color: #20403a;"));
    imgBtnLog1 = NewButton(imgBtm1, "imgBtnLog1", QStringLiteral("002"), QString());
    connect(imgBtnLog1, &TqxImgBtn::MouseEntered, this, &TmainFrm::ShowGreeting);
    // The logo button opens the web page with the desktop's handler and shows the greeting on
    // hover.
    connect(imgBtnLog1, &TqxImgBtn::Clicked, this, [] { OpenOnDesktop(QUrl(WebPage)); });
    auto* row = new QHBoxLayout(imgBtm1);
    row->setContentsMargins(24, 0, 50, 0);
    row->addWidget(lblHint1, 0, Qt::AlignVCenter);
    row->addStretch();
    row->addWidget(imgBtnLog1, 0, Qt::AlignVCenter);
    return imgBtm1;
}

QAction* TmainFrm::NewAction(QMenu* menu, const QString& text, std::function<void()> command)
{
    QAction* action = menu->addAction(text);
    // command is copied into the connection lambda, so it stays valid for as long as the action
    // lives.
    connect(action, &QAction::triggered, this, [command] { command(); });
    return action;
}

// findChildren searches recursively, so actions owned by the bar's menus are found as well as
// those owned by the bar. The first action whose text matches exactly is returned, or null when
// none matches.
QAction* TmainFrm::ActionByText(const QString& text) const
{
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

void TmainFrm::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The fallback for any personnel item that has no entry in the built table.
    const auto notFinished = [] { ShowNotFinished(); };

    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    NewAction(file, QStringLiteral("公司信息"), [this] { FFacade.EditCompanyInfo(); });
    NewAction(file, QStringLiteral("操作员及权限"), [this] { OpenOperators(this); });
    NewAction(file, QStringLiteral("操作员高级权限"), [this] { EditUserRights(this); });
    NewAction(file, QStringLiteral("部门设置"), [this] {
        if (CurrentOperator().RequireRight(11, false))
            PickDepartment(QString(), {}, this);
    });
    NewAction(file, QStringLiteral("选项设置"), [this] { FFacade.EditOptions(); });
    NewAction(file, QStringLiteral("初始化数据"), [this] { FFacade.ClearData(); });
    NewAction(file, QStringLiteral("数据备份与恢复"), [this] { FFacade.EditBackupSettings(); });
    file->addAction(QStringLiteral("数据升级..."));
    file->addSeparator();
    NewAction(file, QStringLiteral("更改密码"), [this] { ChangePassword(CurrentOperator(), this); });
    NewAction(file, QStringLiteral("重新登陆"), [this] { Relogin(); });
    NewAction(file, QStringLiteral("退出系统"), [this] { close(); });

    // The employee list is reached from its picture button only.
    auto* employees = new QAction(QStringLiteral("职员列表"), bar);
    // Because it is a child of the bar, ActionByText still finds it, and that is how the 职员列表
    // picture button reaches it.
    connect(employees, &QAction::triggered, this, [this] { FFacade.OpenEmployeeList(); });

    QMenu* personnel = bar->addMenu(QStringLiteral("人事(&R)"));
    // Handlers keyed by item text. The two loops below set the menu order separately from this
    // table.
    const QHash<QString, std::function<void()>> built = {
        {QStringLiteral("招聘项目"), [this] { FFacade.OpenZpjobList(); }},
        {QStringLiteral("面试信息"), [this] { FFacade.OpenApplyList(); }},
        {QStringLiteral("合同记录"), [this] { FFacade.OpenContractList(); }},
        {QStringLiteral("证照记录"), [this] { FFacade.OpenCertificateList(); }},
        {QStringLiteral("考核记录"), [this] { FFacade.OpenTestList(); }},
        {QStringLiteral("培训记录"), [this] { FFacade.OpenTrainList(); }},
        {QStringLiteral("培训机构"), [this] { FFacade.OpenTrainOrganList(); }},
        {QStringLiteral("培训课程"), [this] { FFacade.OpenTrainCourseList(); }},
        {QStringLiteral("调职记录"), [this] { FFacade.OpenPostmoveList(); }},
        {QStringLiteral("离职记录"), [this] { FFacade.OpenDisbackList(); }},
        {QStringLiteral("休假记录"), [this] { FFacade.OpenVacationList(); }},
        {QStringLiteral("奖惩记录"), [this] { FFacade.OpenRewardList(); }},
        {QStringLiteral("试用记录"), [this] { FFacade.OpenTrialList(); }}};
    for (const QString& item :
         {QStringLiteral("招聘项目"), QStringLiteral("面试信息"), QStringLiteral("试用记录"),
          QStringLiteral("调职记录"), QStringLiteral("离职记录"), QStringLiteral("证照记录"),
          QStringLiteral("合同记录"), QStringLiteral("奖惩记录"), QStringLiteral("休假记录"),
          QStringLiteral("考核记录")})
        NewAction(personnel, item, built.value(item, notFinished));
    // 物品管理 sits between the record items and the training items.
    NewAction(personnel, QStringLiteral("物品管理"), [this] { FFacade.OpenToolUse(); });
    for (const QString& item :
         {QStringLiteral("培训课程"), QStringLiteral("培训机构"), QStringLiteral("培训记录")})
        NewAction(personnel, item, built.value(item, notFinished));

    // The drop-downs reuse actions already in the 人事 menu, found by text, so they must be built
    // after that menu. The picture-button menus and the menu bar then run the same handlers.
    FRecruitMenu = new QMenu(this);
    for (const QString& item :
         {QStringLiteral("招聘项目"), QStringLiteral("面试信息"), QStringLiteral("试用记录")})
        FRecruitMenu->addAction(ActionByText(item));
    FTrainingMenu = new QMenu(this);
    FTrainingMenu->addAction(ActionByText(QStringLiteral("培训机构")));
    FTrainingMenu->addAction(ActionByText(QStringLiteral("培训课程")));
    FTrainingMenu->addSeparator();
    FTrainingMenu->addAction(ActionByText(QStringLiteral("培训记录")));

    QMenu* payroll = bar->addMenu(QStringLiteral("工资(&G)"));
    NewAction(payroll, QStringLiteral("工资帐套"), [this] { FFacade.OpenWageAccounts(); });
    NewAction(payroll, QStringLiteral("员工账套"), [this] { FFacade.OpenAccountEmployees(); });
    NewAction(payroll, QStringLiteral("工资权限设置"), [this] { FFacade.EditWageRights(); });
    NewAction(payroll, QStringLiteral("计件工资"), [this] { FFacade.OpenPieceWork(); });
    NewAction(payroll, QStringLiteral("工资表"), [this] { FFacade.OpenWageSheets(); });
    NewAction(payroll, QStringLiteral("工资记录明细表"), [this] { FFacade.OpenWageDetails(); });
    NewAction(payroll, QStringLiteral("工资项目统计表"), [this] { FFacade.OpenTotalsByItem(); });
    NewAction(payroll, QStringLiteral("月份工资统计表"), [this] { FFacade.OpenTotalsByMonth(); });
    NewAction(payroll, QStringLiteral("福利发放"), [this] { FFacade.OpenWelfarePay(); });
    NewAction(payroll, QStringLiteral("福费查询"), [this] { FFacade.OpenWelfareDetails(); });
    NewAction(payroll, QStringLiteral("福利项目"), [this] { FFacade.OpenInfoList(); });

    // RebuildToolsMenu keeps the first FixedToolItems entries of this menu, so the fixed items
    // below must stay five.
    FToolsMenu = bar->addMenu(QStringLiteral("工具(&T)"));
    FToolsMenu->setObjectName(QStringLiteral("ToolsMenu1"));
    NewAction(FToolsMenu, QStringLiteral("记事本"), [this] {
        // Tries these desktop text editors in order and uses the first one that is found and
        // starts.
        StartDesktopProgram({QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"),
                             QStringLiteral("mousepad"), QStringLiteral("kate"), QStringLiteral("kwrite"),
                             QStringLiteral("xed"), QStringLiteral("pluma"), QStringLiteral("featherpad"),
                             QStringLiteral("leafpad")},
                            QStringLiteral("没有找到可用的文本编辑器."));
    });
    NewAction(FToolsMenu, QStringLiteral("计算器"), [this] {
        StartDesktopProgram({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                             QStringLiteral("galculator"), QStringLiteral("mate-calc"),
                             QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")},
                            QStringLiteral("没有找到可用的计算器程序."));
    });
    FToolsMenu->addSeparator();
    NewAction(FToolsMenu, QStringLiteral("配置..."), [this] {
        // The menu is rebuilt only when the tool link window was actually shown.
        if (FFacade.EditToolLinks())
            RebuildToolsMenu();
    });
    FToolsMenu->addSeparator();

    bar->addMenu(QStringLiteral("窗口(&W)"));

    QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
    NewAction(help, QStringLiteral("帮助文件"), [] { OpenHelpTopic(QStringLiteral("main")); });
    NewAction(help, QStringLiteral("每日一贴"), [this] { FFacade.ShowTips(); });
    help->addAction(QStringLiteral("常见问题"));
    help->addSeparator();
    // Opens the text from the home directory, copying it there from resources first if it is
    // absent.
    NewAction(help, QStringLiteral("自述文件"), [this] { OpenHomeText(QStringLiteral("readme.txt")); });
    NewAction(help, QStringLiteral("最新功能"), [this] { OpenHomeText(QStringLiteral("whatsnew.txt")); });
    help->addSeparator();
    NewAction(help, QStringLiteral("青禾官方网站"), [] { OpenOnDesktop(QUrl(WebPage)); });
    NewAction(help, QStringLiteral("给青禾发电子邮件..."), [] { OpenOnDesktop(QUrl(SupportMail)); });
    NewAction(help, QStringLiteral("在线反馈"), [this] { FFacade.ShowFeedback(true); });
    help->addSeparator();
    NewAction(help, QStringLiteral("关于..."), [this] { FFacade.ShowAbout(); });
}

void TmainFrm::RebuildToolsMenu()
{
    // The action list is taken before anything is removed. With five fixed items and three links,
    // indices 5 to 7 are removed and deleted later, then every stored link is appended again.
    const QList<QAction*> items = FToolsMenu->actions();
    for (qsizetype i = FixedToolItems; i < items.size(); ++i) {
        FToolsMenu->removeAction(items[i]);
        // Removed from the menu now and freed once control returns to the event loop.
        items[i]->deleteLater();
    }
    for (const TLink& link : TLink::LoadAll()) {
        QAction* action = FToolsMenu->addAction(link.Title);
        action->setData(link.Id);
        action->setStatusTip(link.Note);
        // The handler keeps only the id and reloads the link when triggered, so it runs what is
        // stored at that moment. A link that fails to load is skipped.
        const int id = link.Id;
        connect(action, &QAction::triggered, this, [id] {
            TLink stored;
            if (stored.Load(id))
                stored.Run();
        });
    }
}

void TmainFrm::StartDesktopProgram(const QStringList& candidates, const QString& missingMessage)
{
    for (const QString& program : candidates) {
        const QString path = QStandardPaths::findExecutable(program);
        // The first candidate that is on the path and starts wins. A candidate that is found but
        // fails to start lets the next one be tried.
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return;
    }
    // Reached only when no candidate started.
    ShowInfo(missingMessage);
}

void TmainFrm::OpenHomeText(const QString& fileName)
{
    const QString target = HomeFile(fileName);
    // A copy already in the home directory is kept, so a text edited there is what opens.
    if (!QFile::exists(target))
        QFile::copy(QStringLiteral(":/text/") + fileName, target);
    if (!OpenOnDesktop(QUrl::fromLocalFile(target)))
        ShowInfo(QStringLiteral("无法打开文件:\r\n%1").arg(QDir::toNativeSeparators(target)));
}

void TmainFrm::ShowPersonnel()
{
    // The hidden panel's tab button gets highlighting switched on and is drawn normal. The shown
    // panel's tab button gets highlighting switched off and is drawn highlighted.
    pnlGongzi1->hide();
    imgBtnGZ1->SetHighlighting(true);
    imgBtnGZ1->ShowNormal();
    pnlRenshi1->show();
    pnlRenshi1->raise();
    imgBtnRS1->SetHighlighting(false);
    imgBtnRS1->ShowHighlighted();
    QString error;
    // Both states of the title use the same picture file, so it looks the same in either state.
    if (!imgSystemTitle1->LoadPictures(HomeFile(QStringLiteral("Z901")), HomeFile(QStringLiteral("Z901")),
                                       error))
        Prompter().Ask(TPrompter::Information, QStringLiteral("901:") + error, TPrompter::Ok, TPrompter::Ok);
    imgSystemTitle1->SetHighlighting(false);
}

void TmainFrm::ShowPayroll()
{
    // Mirrors ShowPersonnel for the payroll panel, with picture Z902 as the title.
    pnlRenshi1->hide();
    imgBtnRS1->SetHighlighting(true);
    imgBtnRS1->ShowNormal();
    pnlGongzi1->show();
    pnlGongzi1->raise();
    imgBtnGZ1->SetHighlighting(false);
    imgBtnGZ1->ShowHighlighted();
    QString error;
    if (!imgSystemTitle1->LoadPictures(HomeFile(QStringLiteral("Z902")), HomeFile(QStringLiteral("Z902")),
                                       error))
        Prompter().Ask(TPrompter::Information, QStringLiteral("901:") + error, TPrompter::Ok, TPrompter::Ok);
    imgSystemTitle1->SetHighlighting(false);
}

void TmainFrm::ApplyScreenWidth(int width)
{
    // Screens up to 800 pixels wide drop the banner, title, exit button, bottom strip and hint
    // label: a width of 800 hides them, a width of 1024 shows them. The tab buttons then align to
    // the bar's top with no top margin.
    const bool small = width <= 800;
    for (QWidget* widget : {Image6, static_cast<QWidget*>(imgSystemTitle1),
                            static_cast<QWidget*>(imgBtnExit1), imgBtm1, static_cast<QWidget*>(lblHint1)})
        widget->setVisible(!small);
    auto* row = static_cast<QHBoxLayout*>(Image1->layout());
    const Qt::Alignment place = small ? Qt::AlignTop : Qt::AlignBottom;
    row->setAlignment(imgBtnRS1, place);
    row->setAlignment(imgBtnGZ1, place);
    row->setContentsMargins(16, small ? 0 : 6, 16, 0);
}

void TmainFrm::ShowGreeting()
{
    // Reads the current operator's LoginId at each call, so after Relogin the new name shows.
    lblHint1->setText(QStringLiteral("%1: 您好! 欢迎您使用本系统.").arg(CurrentOperator().LoginId));
}

void TmainFrm::Relogin()
{
    // A login that does not succeed leaves this window as it was.
    if (!RunLogin(this))
        return;
    // The rights are loaded for the new login before the greeting and reminders are refreshed.
    LoadCurrentOperatorRight(CurrentOperator().LoginId);
    ShowGreeting();
    RefreshHints();
}

void TmainFrm::RefreshHints()
{
    FHintFra->Refresh();
    // The strip takes space only while it holds reminders.
    FHintFra->setVisible(FHintFra->Count() > 0);
}

void TmainFrm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Reminders are refreshed each time the window becomes active, and only while the database is
    // connected.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Db().Connected())
        RefreshHints();
}

void TmainFrm::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // If the close event ends up not accepted, the window stays open and nothing below runs.
    if (!event->isAccepted())
        return;
    // The window is hidden before the shutdown callback runs, so it is off the screen while the
    // callback works.
    hide();
    if (OnShutdown) {
        // Moved out and cleared before the call, so the callback runs at most once, even if the
        // window is closed again or the callback closes it.
        auto shutdown = std::move(OnShutdown);
        OnShutdown = nullptr;
        shutdown();
    }
}
