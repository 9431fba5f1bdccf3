#pragma once

#include <QMainWindow>
#include <functional>

class QLabel;
class QMenu;
class QWidget;
class Tmall;
class THintFra;
class TqxImgBtn;

// The program's desktop: two panels of picture buttons (personnel and payroll), the menu bar and the
// hint line. Every command runs through the facade or opens its window.
class TmainFrm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TmainFrm(Tmall& facade, QWidget* parent = nullptr);

    // Runs once when the window closes, before the program ends.
    std::function<void()> OnShutdown;

    void ShowPersonnel();
    void ShowPayroll();
    // Keeps the five fixed items and lists the stored links after them.
    void RebuildToolsMenu();
    // Screens 800 pixels wide or less lose the banner and the bottom picture.
    void ApplyScreenWidth(int width);
    // The hint line's greeting for the operator logged in.
    void ShowGreeting();
    void Relogin();
    // Counts the reminders again; the strip shows only while it holds any.
    void RefreshHints();

    QMenu* ToolsMenu() const { return FToolsMenu; }
    QAction* ActionByText(const QString& text) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Back from a window that may have changed employees, contracts or certificates.
    void changeEvent(QEvent* event) override;

private:
    QWidget* BuildBanner();
    QWidget* BuildBar();
    QWidget* BuildPersonnelPanel();
    QWidget* BuildPayrollPanel();
    QWidget* BuildBottom();
    void BuildMenus();
    QAction* NewAction(QMenu* menu, const QString& text, std::function<void()> command);
    TqxImgBtn* NewButton(QWidget* parent, const char* name, const QString& code, const QString& hint);
    void ConnectCommand(TqxImgBtn* button, QAction* action);
    void ConnectMenu(TqxImgBtn* button, QMenu* menu);
    void StartDesktopProgram(const QStringList& candidates, const QString& missingMessage);
    void OpenHomeText(const QString& fileName);

    Tmall& FFacade;
    THintFra* FHintFra = nullptr;
    QWidget* Image6 = nullptr;
    TqxImgBtn* imgSystemTitle1 = nullptr;
    TqxImgBtn* imgBtnExit1 = nullptr;
    QWidget* Image1 = nullptr;
    TqxImgBtn* imgBtnRS1 = nullptr;
    TqxImgBtn* imgBtnGZ1 = nullptr;
    QWidget* pnlRenshi1 = nullptr;
    QWidget* pnlGongzi1 = nullptr;
    QWidget* imgBtm1 = nullptr;
    QLabel* lblHint1 = nullptr;
    TqxImgBtn* imgBtnLog1 = nullptr;
    QMenu* FToolsMenu = nullptr;
    QMenu* FRecruitMenu = nullptr;
    QMenu* FTrainingMenu = nullptr;
};

// Writes the shipped desktop pictures into the program home where they are missing, so a user may
// replace any of them with a picture of his own.
void EnsureDesktopPictures();
