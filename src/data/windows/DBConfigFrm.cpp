/*
 * Builds a modal dialog that edits the connection settings of one TConfiger. A combo box picks the
 * provider and drives a stacked widget of three parameter pages, so the combo index, the page
 * index and the stored providerIdx must keep the same order. The constructor builds the pages, and
 * ShowConfiguration then loads the configer's values into them. accept runs CopyFields and then
 * the configer's Save, and closes only when both succeed. An event filter makes Enter in the
 * fields move focus instead of confirming.
 */
#include "DBConfigFrm.h"

#include "Configer.h"
#include "Help.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* NewEdit(const char* name, QWidget* parent, bool masked = false)
{
    // Each edit gets its member's name as its object name so it can be found by name; masked edits
    // hide the typed text.
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

TDBConfigFrm::TDBConfigFrm(TConfiger& configer, QWidget* parent) : QDialog(parent), FConfiger(configer)
{
    setObjectName(QStringLiteral("DBConfigFrm"));
    setWindowTitle(QStringLiteral("数据库连接"));
    // Fixed-size flags with only the title and close button, so the window offers no maximise or
    // minimise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    for (const QString& text : {QStringLiteral("注意，程序无法正常连接到指定的数据库。"),
                                QStringLiteral("1.单机版用户，请检查数据库文件是否存在或者已被破坏；"),
                                QStringLiteral("2.网络版用户，请检查网络是否畅通以及数据库服务器是否启动。"),
                                QStringLiteral("另外，请检查以下连接参数是否正确：")})
        layout->addWidget(new QLabel(text, this));

    auto* providerRow = new QFormLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Item order is the provider index (0 server, 1 file, 2 DIP), which must match the order the
    // pages are added below and the range ShowConfiguration clamps to.
    ComboBox1->addItems({QStringLiteral("PostgreSQL 数据库服务器"), QStringLiteral("SQLite 本地数据库文件"),
                         QStringLiteral("DIP 服务器查找")});
    providerRow->addRow(QStringLiteral("提供者"), ComboBox1);
    layout->addLayout(providerRow);

    auto* group = new QGroupBox(QStringLiteral("参数"), this);
    auto* groupLayout = new QVBoxLayout(group);
    FPages = new QStackedWidget(group);
    FPages->addWidget(BuildServerPage());
    FPages->addWidget(BuildFilePage());
    FPages->addWidget(BuildDipPage());
    groupLayout->addWidget(FPages);
    layout->addWidget(group);
    // Keeps the visible page in step with the provider; the signal fires only when the index
    // actually changes.
    connect(ComboBox1, &QComboBox::currentIndexChanged, FPages, &QStackedWidget::setCurrentIndex);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定(&Y)"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkBtn1"));
    // The default button is reached by Enter only where the event filter below does not take the
    // key.
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn1"));
    QPushButton* help = buttons->addButton(QStringLiteral("帮助"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("HelpBtn1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TDBConfigFrm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TDBConfigFrm::reject);
    // The help button and F1 both end in ShowHelp.
    connect(buttons, &QDialogButtonBox::helpRequested, this, &TDBConfigFrm::ShowHelp);
    layout->addWidget(buttons);
    // The controls keep their designed sizes: the window can neither be dragged larger nor maximised.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Must follow page construction, since it writes into the edits the builders create.
    ShowConfiguration();
    // Runs after all pages exist, so every line edit on every page, visible or not, gets the
    // filter.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);
    ComboBox1->installEventFilter(this);
}

QWidget* TDBConfigFrm::BuildServerPage()
{
    // Created without a parent; adding it to the stacked widget gives that widget ownership.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("mssql"));
    auto* form = new QFormLayout(page);
    mssqlServerEdit1 = NewEdit("mssqlServerEdit1", page);
    mssqlDbEdit1 = NewEdit("mssqlDbEdit1", page);
    mssqlUserEdit1 = NewEdit("mssqlUserEdit1", page);
    mssqlPwEdit1 = NewEdit("mssqlPwEdit1", page, true);
    mssqlPortEdit1 = NewEdit("mssqlPortEdit1", page);
    // Only digits can be typed, so a confirmed dialog never loses its edits to a bad port.
    mssqlPortEdit1->setValidator(new QIntValidator(1, 65535, mssqlPortEdit1));
    // Not loaded from the configer: ShowConfiguration always clears it, so SmartConnection is
    // saved as true only if the box is ticked in this session.
    CheckBox1 = new QCheckBox(QStringLiteral("采用智能连接"), page);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    form->addRow(QStringLiteral("服务器"), mssqlServerEdit1);
    form->addRow(QStringLiteral("数据库名"), mssqlDbEdit1);
    form->addRow(QStringLiteral("登陆名"), mssqlUserEdit1);
    form->addRow(QStringLiteral("密 码"), mssqlPwEdit1);
    form->addRow(QStringLiteral("端口"), mssqlPortEdit1);
    form->addRow(QString(), CheckBox1);
    return page;
}

QWidget* TDBConfigFrm::BuildFilePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("jet4"));
    auto* form = new QFormLayout(page);
    jetfileEdit1 = NewEdit("jetfileEdit1", page);
    jetFileButton1 = new QPushButton(QStringLiteral("..."), page);
    jetFileButton1->setObjectName(QStringLiteral("jetFileButton1"));
    jetFileButton1->setFixedWidth(32);
    connect(jetFileButton1, &QPushButton::clicked, this, &TDBConfigFrm::BrowseFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(jetfileEdit1);
    fileRow->addWidget(jetFileButton1);
    jetUserEdit1 = NewEdit("jetUserEdit1", page);
    jetPwEdit1 = NewEdit("jetPwEdit1", page, true);
    jetDefaultCheckBox1 = new QCheckBox(QStringLiteral("使用默认连接"), page);
    jetDefaultCheckBox1->setObjectName(QStringLiteral("jetDefaultCheckBox1"));
    // Ticking the box greys out the file, user, password and browse controls.
    connect(jetDefaultCheckBox1, &QCheckBox::toggled, this, &TDBConfigFrm::ApplyDefaultConnection);
    form->addRow(QStringLiteral("数据库文件:"), fileRow);
    form->addRow(QStringLiteral("用户名:"), jetUserEdit1);
    form->addRow(QStringLiteral("密码:"), jetPwEdit1);
    form->addRow(QString(), jetDefaultCheckBox1);
    return page;
}

QWidget* TDBConfigFrm::BuildDipPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("qxdip"));
    auto* form = new QFormLayout(page);
    edtDipUrl1 = NewEdit("edtDipUrl1", page);
    edtDipUser1 = NewEdit("edtDipUser1", page);
    form->addRow(QStringLiteral("DIP地址"), edtDipUrl1);
    form->addRow(QStringLiteral("DIP用户"), edtDipUser1);
    return page;
}

void TDBConfigFrm::ShowConfiguration()
{
    // qBound keeps an out-of-range stored index from selecting no page: 5 becomes 2 and -1 becomes
    // 0.
    const int index = qBound(0, FConfiger.providerIdx, 2);
    ComboBox1->setCurrentIndex(index);
    // The page is also set directly, because setCurrentIndex on the combo emits no signal when
    // that index is already current.
    FPages->setCurrentIndex(index);
    mssqlServerEdit1->setText(FConfiger.mssqlServer);
    mssqlDbEdit1->setText(FConfiger.mssqlDb);
    mssqlUserEdit1->setText(FConfiger.mssqlUser);
    mssqlPwEdit1->setText(FConfiger.mssqlPw);
    // A stored port of 0 shows as "0" and is then refused by CopyFields if the dialog is confirmed
    // unchanged.
    mssqlPortEdit1->setText(QString::number(FConfiger.mssqlPort));
    CheckBox1->setChecked(false);
    jetfileEdit1->setText(FConfiger.jetfile);
    jetUserEdit1->setText(FConfiger.jetUser);
    jetPwEdit1->setText(FConfiger.jetPw);
    jetDefaultCheckBox1->setChecked(FConfiger.defaultCon);
    // Called directly because setChecked emits toggled only on a change, so an unchanged box would
    // otherwise leave the colours unset.
    ApplyDefaultConnection(FConfiger.defaultCon);
    edtDipUrl1->setText(FConfiger.dipUrl);
    edtDipUser1->setText(FConfiger.dipUser);
}

void TDBConfigFrm::ApplyDefaultConnection(bool useDefault)
{
    // Disabled fields take the button colour as their background so they look inactive; enabled
    // fields get the normal base colour back.
    const QPalette::ColorRole background = useDefault ? QPalette::Button : QPalette::Base;
    for (QWidget* field :
         std::initializer_list<QWidget*>{jetfileEdit1, jetUserEdit1, jetPwEdit1, jetFileButton1}) {
        field->setEnabled(!useDefault);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, QApplication::palette().color(background));
        field->setPalette(palette);
    }
}

void TDBConfigFrm::BrowseFile()
{
    const QString file =
        Prompter().OpenFileName(QStringLiteral("选择数据库文件"), QFileInfo(jetfileEdit1->text()).path(),
                                QStringLiteral("SQLite 数据库 (*.db *.sqlite *.sqlite3);;所有文件 (*)"));
    // A cancelled file dialog returns empty and keeps the current text.
    if (!file.isEmpty())
        jetfileEdit1->setText(file);
}

bool TDBConfigFrm::CopyFields()
{
    const QString portText = mssqlPortEdit1->text().trimmed();
    bool portOk = true;
    // An empty port falls back to 5432; text such as "0" or "99999" is refused before anything is
    // copied, so a refused dialog leaves the configer unchanged.
    const int port = portText.isEmpty() ? 5432 : portText.toInt(&portOk);
    if (!portOk || port <= 0 || port > 65535) {
        ShowInfo(QStringLiteral("端口必须是 1 到 65535 之间的数字."));
        mssqlPortEdit1->setFocus();
        return false;
    }
    FConfiger.providerIdx = ComboBox1->currentIndex();
    FConfiger.mssqlServer = mssqlServerEdit1->text().trimmed();
    FConfiger.mssqlDb = mssqlDbEdit1->text().trimmed();
    FConfiger.mssqlUser = mssqlUserEdit1->text().trimmed();
    // Passwords and the file user are stored untrimmed, so leading or trailing spaces stay part of
    // them; the other text fields are trimmed.
    FConfiger.mssqlPw = mssqlPwEdit1->text();
    FConfiger.mssqlPort = port;
    FConfiger.SmartConnection = CheckBox1->isChecked();
    FConfiger.jetfile = jetfileEdit1->text().trimmed();
    FConfiger.jetUser = jetUserEdit1->text();
    FConfiger.jetPw = jetPwEdit1->text();
    FConfiger.defaultCon = jetDefaultCheckBox1->isChecked();
    FConfiger.dipUrl = edtDipUrl1->text().trimmed();
    FConfiger.dipUser = edtDipUser1->text().trimmed();
    return true;
}

void TDBConfigFrm::accept()
{
    // Either failure keeps the dialog open with the edits in place; when Save fails, the configer
    // still holds the new values in memory.
    if (!CopyFields() || !FConfiger.Save())
        return;
    QDialog::accept();
}

void TDBConfigFrm::ShowHelp()
{
    OpenHelpTopic(QStringLiteral("DBConfig"));
}

void TDBConfigFrm::keyPressEvent(QKeyEvent* event)
{
    // Only plain F1 opens help; every other key goes to QDialog, which handles Escape and the
    // default button.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TDBConfigFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Every watched field consumes Enter, so focus moves to the next control and the key never
        // reaches the default OK button; Enter while a button has focus is not filtered.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ExecDBConfig(QWidget* parent)
{
    // The configer is local, so changes outlive this call only through the Save run in accept.
    TConfiger configer;
    TDBConfigFrm dialog(configer, parent);
    return ExecModal(dialog) == QDialog::Accepted;
}
