#pragma once
// The property-dependent ledger accounts of one title side ("TForm_jogcim_alternativ"):
// the dimensions the account depends on, and the value combinations with their accounts.
// Rows are saved at once; the dimension text and the SQL parts that yield a document's
// values go back to the calling title window, which stores them at its next save.

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVariantMap>

class QComboBox;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QTableWidget;
class QVBoxLayout;
class QWidget;
class TZButton;

class TForm_jogcim_alternativ : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_jogcim_alternativ(QWidget *owner = nullptr);

    // Set by the caller before the window is shown.
    QString dimensionText;
    QString titleId;
    int kindNumber = 0;
    // "T" debit or "K" credit of the variant window, "N" for the title window.
    QString side = QStringLiteral("N");
    bool fromVariant = false;
    // Handed back by "&OK" with dimensionText.
    QString colName, tableName;

    // A value editor: the dimension's value list and where a document's value is read.
    struct TDimRecord
    {
        QComboBox *box = nullptr;
        int dimId = 0;
        QString idKind, whereTable, whereColumn, whereIdColumn, idColumn, linkTableId, linkTable, linkId;
    };
    QList<TDimRecord> editors;

    QListWidget *clbxDimenziok = nullptr;
    QTableWidget *grid = nullptr;
    TZButton *btnUj = nullptr, *btnModosit = nullptr, *btnTorol = nullptr, *btnOk = nullptr,
             *btnMegsem = nullptr;
    QWidget *editArea = nullptr;
    QLineEdit *ebxFkvszam = nullptr;
    TZButton *ebxFkvszamButton = nullptr, *btnRowOk = nullptr, *btnRowCancel = nullptr;
    // "I" new row, "U" modified row, empty in list mode.
    QString rowMode;

    // The dimension main type of a title kind.
    static int MainType(int kind);
    // Each editor's value followed by "#": a character value right-trimmed, a numeric one
    // as text with 0 written as nothing.
    QString BuildDimValues() const;
    void LoadDimValues(const QString &values);
    // The column expression and the table clause that yield a document's value text.
    void BuildDimQueryParts(QString &columns, QString &tables) const;
    void CreateDimValueEditors();
    void OpenRows();
    // Whether the account box holds the beginning of a live account of any year; else a
    // beep, the message and the focus on the box.
    bool CheckAccount(bool emptyRefused);
    void AcceptRow();
    void DeleteRow();
    void StartRow(const QString &mode);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openOnce();
    void setListMode(bool list);
    void loadCurrentRow();
    void dimensionsClicked();
    void pickAccount();
    QList<QVariantMap> descriptions;
    QStringList chartNumbers;
    QScrollArea *valueScroll = nullptr;
    QWidget *valuePanel = nullptr;
    bool opened = false;
};

// The value list of a dimension description (TABLANEV, ID_OSZLOP, OSZLOP_NEV1/2): rows with
// ID_VALUE, NAME1 and NAME2, and the name columns shown in order; live rows only. The title
// window's list shows and orders by the second name first. Throws on a description whose
// names are not plain SQL names.
struct TDimensionValueList
{
    QList<QVariantMap> rows;
    QStringList shown;
};
TDimensionValueList DimensionValueList(const QVariantMap &description, bool titleWindow);
// The box lists an empty choice, then each value by its shown names (by its id when none).
void FillDimensionValueBox(QComboBox *box, const TDimensionValueList &list);

// The grid of a title side's property-dependent accounts ("Fkv. szám", "Megnevezés") filled
// for the working year; side "N" lists every side. Gives back the number of rows.
int FillPropertyAccountGrid(QTableWidget *grid, const QString &titleId, const QString &side);
// The grid itself, as the title windows and the accounts window show it.
QTableWidget *NewPropertyAccountGrid(QWidget *parent, const char *name);
// Deletes the grid's current row after the confirmation; true when it was deleted.
bool DeletePropertyAccount(QWidget *owner, QTableWidget *grid);
