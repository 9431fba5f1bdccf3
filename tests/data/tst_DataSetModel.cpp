/*
 * Checks TDataSetModel, a Qt item model over a TDataSet, with a QAbstractItemModelTester checking
 * the model's consistency throughout. init builds a five-field data set with Id hidden, wraps it
 * in the model and then opens it, so the columns are Name, Born, Wage and Married and the rows
 * follow the visible records. Tests either change the data set and expect matching model signals,
 * or edit through setData and expect the data set written and posted. cleanup destroys the tester,
 * the model and the data set in that order and resets the scripted prompter whose Texts record the
 * messages shown.
 */
#include "DataSetModel.h"
#include "ScriptedPrompter.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

class TestDataSetModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void columnsAreVisibleFieldsWithLabels();
    void followsAppendEditDelete();
    void followsSortFilterAndReload();
    void displayTexts_data();
    void displayTexts();
    void booleanHook();
    void reportsAndMovesCurrentRow();
    void editingThroughModel();
    void invalidInputIsReportedAndLost();
    void outlivesItsDataSet();

private:
    void AddRow(int id, const QString& name, const QVariant& born = QVariant());

    std::unique_ptr<TDataSet> FDs;
    std::unique_ptr<TDataSetModel> FModel;
    std::unique_ptr<QAbstractItemModelTester> FTester;
    TScriptedPrompter FPrompter;
};

void TestDataSetModel::init()
{
    FDs = std::make_unique<TDataSet>();
    // The false hides Id, so it is not a model column until it is made visible.
    FDs->AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
    FDs->AddField(TFieldType::WideText, QStringLiteral("Name"), 20, true, QStringLiteral("姓名"));
    FDs->AddField(TFieldType::DateTime, QStringLiteral("Born"));
    FDs->AddField(TFieldType::Float, QStringLiteral("Wage"), 0, true, QStringLiteral("工资"));
    FDs->AddField(TFieldType::Boolean, QStringLiteral("Married"), 0, true, QStringLiteral("已婚"));
    // The model is attached before Open, so opening is itself a change the model must follow.
    FModel = std::make_unique<TDataSetModel>(FDs.get());
    FTester = std::make_unique<QAbstractItemModelTester>(
        FModel.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    FDs->Open();
}

void TestDataSetModel::cleanup()
{
    // Each object goes before the one it watches: the tester before the model, and the model
    // before the data set.
    FTester.reset();
    FModel.reset();
    FDs.reset();
    FPrompter.Reset();
}

void TestDataSetModel::AddRow(int id, const QString& name, const QVariant& born)
{
    FDs->Append();
    FDs->FieldByName(QStringLiteral("Id")).SetAsInteger(id);
    FDs->FieldByName(QStringLiteral("Name")).SetAsString(name);
    FDs->FieldByName(QStringLiteral("Born")).SetValue(born);
    FDs->Post();
}

// Only visible fields become columns, in declaration order, each headed by its display label or
// else its field name; making Id visible resets the model once and puts Id in column 0.
void TestDataSetModel::columnsAreVisibleFieldsWithLabels()
{
    QCOMPARE(FModel->columnCount(), 4);
    QCOMPARE(FModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("姓名"));
    QCOMPARE(FModel->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Born"));
    QCOMPARE(FModel->ColumnField(3)->FieldName(), QStringLiteral("Married"));
    QCOMPARE(FModel->FieldColumn(FDs->FieldByName(QStringLiteral("Id"))), -1);
    QSignalSpy reset(FModel.get(), &QAbstractItemModel::modelReset);
    FDs->FieldByName(QStringLiteral("Id")).SetVisible(true);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(FModel->columnCount(), 5);
    QCOMPARE(FModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Id"));
}

// Appends arrive as row insertions and deletes as removals, where argument 1 of each signal is the
// first row, and an edit reports dataChanged on row 0, all without a model reset.
void TestDataSetModel::followsAppendEditDelete()
{
    QSignalSpy inserted(FModel.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(FModel.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy removed(FModel.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(FModel.get(), &QAbstractItemModel::modelReset);

    AddRow(1, QStringLiteral("张三"));
    AddRow(2, QStringLiteral("李四"));
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.at(1).at(1).toInt(), 1);
    QCOMPARE(FModel->rowCount(), 2);
    QCOMPARE(FModel->index(1, 0).data().toString(), QStringLiteral("李四"));

    changed.clear();
    FDs->First();
    FDs->Edit();
    FDs->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("王五"));
    FDs->Post();
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).value<QModelIndex>().row(), 0);
    QCOMPARE(FModel->index(0, 0).data().toString(), QStringLiteral("王五"));

    FDs->Delete();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(FModel->rowCount(), 1);
    QCOMPARE(FModel->index(0, 0).data().toString(), QStringLiteral("李四"));
    QCOMPARE(reset.count(), 0);
}

// Sorting and filtering reset the model; Close empties it and Open keeps it empty; after a
// disabled block appends two rows, the model shows only b because the filter is still on.
void TestDataSetModel::followsSortFilterAndReload()
{
    AddRow(1, QStringLiteral("b"));
    AddRow(2, QStringLiteral("a"));
    QSignalSpy reset(FModel.get(), &QAbstractItemModel::modelReset);
    FDs->SetSort(QStringLiteral("Name"));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(FModel->index(0, 0).data().toString(), QStringLiteral("a"));
    FDs->SetFilter(QStringLiteral("Name='b'"));
    FDs->SetFiltered(true);
    QCOMPARE(FModel->rowCount(), 1);
    FDs->Close();
    QCOMPARE(FModel->rowCount(), 0);
    FDs->Open();
    QCOMPARE(FModel->rowCount(), 0);
    {
        TControlsDisabled disabled(*FDs);
        AddRow(3, QStringLiteral("b"));
        AddRow(4, QStringLiteral("c"));
    }
    QCOMPARE(FModel->rowCount(), 1);
}

// Dates at midnight show without a time, floats show without binary noise or a trailing fraction,
// and a null float shows as empty text.
void TestDataSetModel::displayTexts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("midnight") << "Born" << QVariant(QDateTime(QDate(1980, 1, 2), QTime(0, 0)))
                              << "1980-01-02";
    QTest::newRow("with time") << "Born" << QVariant(QDateTime(QDate(1980, 1, 2), QTime(13, 4, 5)))
                               << "1980-01-02 13:04:05";
    QTest::newRow("float noise") << "Wage" << QVariant(1234.1 + 0.2) << "1234.3";
    QTest::newRow("whole float") << "Wage" << QVariant(2500.0) << "2500";
    QTest::newRow("null float") << "Wage" << QVariant() << "";
}

void TestDataSetModel::displayTexts()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    FDs->Append();
    FDs->FieldByName(field).SetValue(value);
    FDs->Post();
    const int column = FModel->FieldColumn(FDs->FieldByName(field));
    QCOMPARE(FModel->index(0, column).data().toString(), text);
}

// Booleans show as a check state with no text until SetBooleanTexts is called, after which they
// show the given text and no check state.
void TestDataSetModel::booleanHook()
{
    FDs->Append();
    FDs->FieldByName(QStringLiteral("Married")).SetAsBoolean(true);
    FDs->Post();
    const QModelIndex cell = FModel->index(0, 3);
    QCOMPARE(cell.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    QVERIFY(cell.data().toString().isEmpty());
    FModel->SetBooleanTexts(QStringLiteral("是"), QStringLiteral("否"));
    QCOMPARE(cell.data().toString(), QStringLiteral("是"));
    QVERIFY(!cell.data(Qt::CheckStateRole).isValid());
}

// CursorMoved carries the 0-based model row, and SetCurrentRow moves the data set to the matching
// 1-based RecNo.
void TestDataSetModel::reportsAndMovesCurrentRow()
{
    AddRow(1, QStringLiteral("a"));
    AddRow(2, QStringLiteral("b"));
    QSignalSpy moved(FModel.get(), &TDataSetModel::CursorMoved);
    FDs->First();
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.last().at(0).toInt(), 0);
    FModel->SetCurrentRow(1);
    QCOMPARE(FDs->RecNo(), 2);
    QCOMPARE(moved.last().at(0).toInt(), 1);
}

// Cells are read-only until SetEditable(true); setData then writes and posts at once, ending in
// Browse state, accepts Qt::Checked for the boolean column, and still refuses a field marked
// read-only.
void TestDataSetModel::editingThroughModel()
{
    AddRow(1, QStringLiteral("a"));
    const QModelIndex name = FModel->index(0, 0);
    QVERIFY(!(FModel->flags(name) & Qt::ItemIsEditable));
    QVERIFY(!FModel->setData(name, QStringLiteral("x")));
    FModel->SetEditable(true);
    QVERIFY(FModel->flags(name) & Qt::ItemIsEditable);
    QVERIFY(FModel->setData(name, QStringLiteral("x")));
    QCOMPARE(FDs->FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("x"));
    QCOMPARE(FDs->State(), TDataSetState::Browse);
    QVERIFY(FModel->setData(FModel->index(0, 3), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(FDs->FieldByName(QStringLiteral("Married")).AsBoolean());
    FDs->FieldByName(QStringLiteral("Name")).SetReadOnly(true);
    QVERIFY(!FModel->setData(name, QStringLiteral("y")));
}

// An invalid date is refused by setData and reported once through the prompter with the rejected
// text, while the row keeps its old date and returns to Browse.
void TestDataSetModel::invalidInputIsReportedAndLost()
{
    AddRow(1, QStringLiteral("a"), QStringLiteral("1990-05-06"));
    FModel->SetEditable(true);
    QVERIFY(!FModel->setData(FModel->index(0, 1), QStringLiteral("1990-13-01")));
    QCOMPARE(FPrompter.Texts.size(), 1);
    QVERIFY(FPrompter.LastText().contains(QStringLiteral("1990-13-01")));
    QCOMPARE(FDs->FieldByName(QStringLiteral("Born")).AsString(), QStringLiteral("1990-05-06"));
    QCOMPARE(FDs->State(), TDataSetState::Browse);
}

// With the tester removed and the data set destroyed, the model must report no rows, no columns
// and a null DataSet().
void TestDataSetModel::outlivesItsDataSet()
{
    AddRow(1, QStringLiteral("a"));
    FTester.reset();
    FDs.reset();
    QCOMPARE(FModel->rowCount(), 0);
    QCOMPARE(FModel->columnCount(), 0);
    QVERIFY(!FModel->DataSet());
}

QTEST_GUILESS_MAIN(TestDataSetModel)
#include "tst_DataSetModel.moc"
