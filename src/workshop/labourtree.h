#pragma once
// The labour catalogue as a tree ("Labours"): groups and orderable labour items per make,
// loaded level by level, searched by code (a lazy descent) or by name, shown in long or
// short code form, maintained through the item editor and used as the labour-code
// chooser of repair orders, service menus and warranty claims. Makes whose catalogue is
// flat use the labour search list instead.

#include "controls/zform.h"

#include <QString>

class QSplitter;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TLabourGroupPanel;
class TZButton;
struct TLabourCodeRequest;

class Tlabour_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tlabour_frm(QWidget *owner = nullptr);
    ~Tlabour_frm() override;

    // The data a node keeps (item data roles).
    enum NodeRole
    {
        RoleId = Qt::UserRole + 1,
        RoleParentId,
        RoleOrigin,
        RoleCategory,
        RoleBrand,
        RoleHours,
        RoleCode,
        RoleDescription,
        RoleLastLevel,
        RoleSuffix, // ", model, derivative" of the caption
    };

    QComboBox *dbc_brand = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr; // the model
    QLineEdit *e_search_code = nullptr;
    QLineEdit *e_search_name = nullptr;
    QCheckBox *CheckBox7 = nullptr; // substring search
    QCheckBox *chk_empty = nullptr;
    QCheckBox *chk_related = nullptr;
    TZButton *btn_lon14 = nullptr;
    TZButton *btn_search = nullptr;
    QTableWidget *grid_search = nullptr;
    QTreeWidget *tv = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QLineEdit *ce_hours = nullptr;
    TZButton *b_Newitem = nullptr;
    TZButton *b_newsub = nullptr;
    TZButton *b_mod = nullptr;
    TZButton *b_view = nullptr;
    TZButton *b_del = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_close = nullptr;
    TZButton *b_quicksearch = nullptr;
    TZButton *b_quickedit = nullptr;

    bool shortMode = false;
    bool busy = false;
    bool searching = false;
    bool chooseMode = false;
    // The group mode of a repair order (nullptr otherwise): OK of the tree adds the
    // chosen labour as a norm line of the current job instead of closing the window.
    TLabourGroupPanel *group = nullptr;
    // The tree above the group-norm page, whose height the user keeps.
    QSplitter *splitter = nullptr;
    void EnterGroupMode(int workOrderId, int jobId, int categoryId);
    // OK or a double click on an orderable item: the choice, or a line in group mode.
    void ChooseCurrent();
    void done(int result) override;

    int ModelId() const;
    int BrandId() const;
    void SetModel(int modelId);
    // Sets the code form (the button's caption and the grid's code column).
    void SetShortMode(bool value);

    void refresh(const QString &searchText, int labourId);
    // Loads the node's children (reload: anew); false when short codes need a model.
    bool expandNode(QTreeWidgetItem *node, bool reload);
    bool find_tv(const QString &searchText, int labourId);
    void TvClick();
    void btn_searchClick();
    void btn_lon14Click();
    void NewItem(bool sub);
    void EditNode(bool editable);
    void DeleteNode();
    void QuickSearchEntry();

    static QString NodeCode(const QTreeWidgetItem *node);
    static int NodeId(const QTreeWidgetItem *node);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *e) override;

private:
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QVariantMap &row, int parentId);
    void reloadModels();
    void nameSearch();
    void searchEdited(QLineEdit *changed);
    bool m_shown = false;
};

// The labour catalogue as chooser (see the request); true on OK.
bool ChooseLabourCodeEx(TLabourCodeRequest &request);
bool ChooseLabourCode(QString &code, QString &workItemCode, QString &description, int modelId, int repairOrderId,
                      int jobId, int &labourId);
bool ChooseLabourCodeHours(QString &code, QString &description, int &labourId, int &categoryId, double &hours);
// The labour catalogue in group mode for a job: writes the chosen labour lines itself;
// true when lines were written. The labour category is in and out.
bool ChooseLabourGroup(int workOrderId, int jobId, int labourModel, int &labourCategoryId);
// The tree for maintenance (with the view or edit right).
void ShowLabourCatalogue();
// The main menu's "Munkák": the tree, or the flat search for makes that list their
// labour flat.
void ShowLabourRegister();

// The item editor of a tree node; true when saved.
bool EditLabourItem(int &labourId, int parentId, int level, int fixedLength, const QString &ownCode, QString &code,
                    QString &description, int &categoryId, bool manufacturerItem, bool editable);

// Writes a text into the quick-search list of a kind; false when it was there already.
bool WriteQuickSearchEntry(int rowId, int kind, const QString &description, int tableId, int recordId, int brandId);
