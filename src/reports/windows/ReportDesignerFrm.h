#pragma once

#include "AFrm.h"
#include "DesignScene.h"
#include "ReportSources.h"
#include "ReportTemplate.h"

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QUndoStack;
class QWidget;
class TDesignPropertyPanel;

// The visual editor of one report definition's template, run modally. Every change goes through
// the undo stack; 保存 writes the template into the definition's row of the report table, 另存为
// and 打开 use files. It never creates a definition.
class TReportDesignerFrm : public TaFrm
{
    Q_OBJECT

public:
    TReportDesignerFrm(const TReportTemplate& report, int id, const TReportSources& sources,
                       QWidget* owner = nullptr);

    TReportTemplate CurrentTemplate() const { return FTemplate; }
    int Id() const { return FId; }
    // Changes not yet saved into the database.
    bool Modified() const;
    // Shows a template the way it prints; set by whoever opens the designer.
    std::function<void(const TReportTemplate&)> OnPreview;

    // The band new objects go into.
    int CurrentBand() const { return FCurrentBand; }
    void SetCurrentBand(int band);
    TDesignScene* Scene() const { return FScene; }

    // Replaces the template as one undoable step; selection names the objects selected after it.
    void ChangeTemplate(const TReportTemplate& report, const QString& text,
                        const QList<TObjectRef>& selection, int mergeId = -1);
    // Called by the undo stack: shows a template without recording anything.
    void ShowTemplate(const TReportTemplate& report, const QList<TObjectRef>& selection);

    bool Save();
    void SaveAs();
    void Open();
    void Preview();
    void EditPage();

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCommands();
    QToolBar* BuildToolbox();
    QWidget* BuildBandPanel();
    QWidget* BuildFieldPanel();
    void BuildView();
    void BuildLayout(QToolBar* toolbox);

    QAction* AddCommand(const QString& name, const QString& caption, const QKeySequence& key = {});
    template <class T> T* Named(T* control, const char* name);

    void LoadBandList();
    void LoadBandProperties();
    void LoadProperties();
    void LoadFieldList();
    void UpdateCommands();

    // Objects
    void AddObject(const TReportObject& object);
    void AddText();
    void AddLine();
    void AddRectangle();
    void AddPicture();
    void AddBarcode();
    void InsertField(QTreeWidgetItem* item);
    void InsertVariable();
    void DeleteObjects();
    void PlaceObjects(const QList<TObjectPlacement>& placements);
    void AlignObjects(int how);
    void ChangeSelected(int property, const std::function<void(TReportObject&)>& change);
    // The column header over a data band; -1 for other bands or when there is none.
    int ColumnHeaderFor(int band) const;

    // Bands
    void AddBand();
    void RemoveBand();
    void MoveBand(int by);
    void ChangeBand(int property, const std::function<void(TReportBand&)>& change);

    void ApplyGrid();
    void ApplyZoom();
    bool AskSaveChanges();
    QString FileDirectory() const;

    TReportTemplate FTemplate;
    int FId;
    TReportSources FSources;
    int FCurrentBand = -1;
    bool FLoading = false;
    QString FLastFile;
    QString FPictureDir;

    QUndoStack* FUndo;
    TDesignScene* FScene;
    QGraphicsView* vwPage1 = nullptr;
    QToolBar* tbCommands1 = nullptr;
    QLabel* lblStatus1 = nullptr;

    QAction* actOpen1 = nullptr;
    QAction* actSaveAs1 = nullptr;
    QAction* actSave1 = nullptr;
    QAction* actUndo1 = nullptr;
    QAction* actRedo1 = nullptr;
    QAction* actPageSetup1 = nullptr;
    QAction* actPreview1 = nullptr;
    QAction* actDelete1 = nullptr;
    QAction* actAlignLeft1 = nullptr;
    QAction* actAlignRight1 = nullptr;
    QAction* actAlignTop1 = nullptr;
    QAction* actAlignBottom1 = nullptr;
    QAction* actSameWidth1 = nullptr;
    QAction* actSameHeight1 = nullptr;
    QAction* actSnap1 = nullptr;
    QAction* actClose1 = nullptr;
    QComboBox* cbxGrid1 = nullptr;
    QComboBox* cbxZoom1 = nullptr;

    QListWidget* lstBands1 = nullptr;
    QComboBox* cbxBandKind1 = nullptr;
    QDoubleSpinBox* spnBandHeight1 = nullptr;
    QComboBox* cbxBandDataSet1 = nullptr;
    QLineEdit* edtGroupBy1 = nullptr;
    QCheckBox* chkStartNewPage1 = nullptr;
    QWidget* FBandProperties = nullptr;

    QTreeWidget* tvFields1 = nullptr;
    QListWidget* lstVariables1 = nullptr;

    TDesignPropertyPanel* FProperties = nullptr;
};
