/*
 * Builds the about box and shows it modally. The constructor places a logo beside a two-column
 * grid of captions and values: product name, edition and build, install folder, and the database's
 * Data Source. An ownership notice sits below the grid, and a row below that holds the user info
 * and OK buttons. The install folder is a link that opens the folder on the desktop, and the user
 * info button opens the company editor over this box.
 */
#include "aboutFrm.h"

#include "Company.h"
#include "CompanyInfoFrm.h"
#include "Database.h"
#include "DesktopOpener.h"
#include "Product.h"
#include "WidgetPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

// The years the product was made in, for the ownership lines.
constexpr int FirstYear = 2003;
constexpr int LastYear = 2013;

} // namespace

TaboutFrm::TaboutFrm(QWidget* owner) : TaFrm(owner)
{
    setObjectName(QStringLiteral("aboutFrm"));
    setWindowTitle(QStringLiteral("关于..."));
    SetPosition(TPosition::MainFormCenter);
    SetEscapeCloses(true);

    auto* logo = new QLabel(this);
    logo->setPixmap(QPixmap(QStringLiteral(":/icons/qhhrm-64.png")));
    logo->setAlignment(Qt::AlignTop);
    // Each value label can be selected with the mouse, so its text can be copied.
    const auto value = [this](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    const QString folder = QCoreApplication::applicationDirPath();
    // The link target is the folder as a fully encoded file URL. The visible text uses native
    // separators and is HTML-escaped, so a folder name holding < or & still shows as written.
    auto* path = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                .arg(QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded),
                                     QDir::toNativeSeparators(folder).toHtmlEscaped()),
                            this);
    path->setObjectName(QStringLiteral("lblPath1"));
    // The activated href is turned back into a URL and opened on the desktop.
    connect(path, &QLabel::linkActivated, this, [](const QString& link) { OpenOnDesktop(QUrl(link)); });

    auto* facts = new QGridLayout;
    int row = 0;
    // Each call puts the caption in column 0 and the content in column 1, then advances row, which
    // is captured by reference so rows follow call order. The caption is top-aligned so it stays
    // beside the first line of a value that wraps.
    const auto add = [&](const QString& caption, QWidget* content) {
        facts->addWidget(new QLabel(caption, this), row, 0, Qt::AlignTop);
        facts->addWidget(content, row++, 1);
    };
    add(QStringLiteral("产品名称:"), value("lblProduct1", Product::Title));
    add(QStringLiteral("产品版本:"),
        value("lblVersion1", QStringLiteral("%1 %2").arg(Product::Edition, Product::Build)));
    add(QStringLiteral("安装路径:"), path);
    // Shows the Data Source property of the open database connection.
    add(QStringLiteral("数据地址:"),
        value("lblData1", Db().ConnectionProperty(QStringLiteral("Data Source"))));

    // The two year constants fill %1 and %2 through two separate arg calls.
    auto* owners =
        new QLabel(QStringLiteral("版权所有 (C) %1-%2 青禾软件工作室\n保留所有权利. 本软件受著作权法保护, "
                                  "未经许可不得复制或传播.")
                       .arg(FirstYear)
                       .arg(LastYear),
                   this);
    owners->setObjectName(QStringLiteral("lblOwners1"));
    owners->setStyleSheet(QStringLiteral("color: #505050;"));

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk1"));
    // As the default button, OK accepts the box when Enter is pressed.
    ok->setDefault(true);
    auto* user = new QPushButton(QStringLiteral("用户信息"), this);
    user->setObjectName(QStringLiteral("btnUser1"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Opens the company editor on the current company, owned by the about box.
    connect(user, &QPushButton::clicked, this, [this] { EditCompany(Company(), true, this); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(user);
    buttons->addWidget(ok);
    auto* text = new QVBoxLayout;
    text->addLayout(facts);
    text->addSpacing(12);
    text->addWidget(owners);
    auto* top = new QHBoxLayout;
    top->addWidget(logo);
    top->addSpacing(12);
    // Stretch factor 1 gives the extra width to the text column, so the logo keeps its size.
    top->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addLayout(buttons);
}

void ShowAbout(QWidget* owner)
{
    // The window lives on the stack, so it is destroyed when ExecModal returns and ShowAbout ends.
    TaboutFrm window(owner);
    ExecModal(window);
}
