#pragma once
// The fixed-price service menus ("FCJ menues (jobs)"): a tree of headings with the menus
// as leaves and their item lines below them, loaded level by level with each menu's
// price; browsed, searched by code or name, maintained (new headings, editing, copy,
// delete and restore, quick-search entries) and used as the job chooser of repair
// orders, bookings and the new vehicles' accessories.

#include "controls/zform.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TZButton;
struct TFcjMenuJobRequest;

class Tfcjmenues_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tfcjmenues_frm(QWidget *owner = nullptr);

    enum NodeRole
    {
        RoleId = Qt::UserRole + 1,
        RoleParentId,
        RoleOrigin,
        RoleMenu, // a menu (last level), not a heading
        RoleJobType,
        RoleInstrument,
        RoleBrand,
        RoleQuickCount,
        RoleAccessoryCount,
        RolePrice,
        RoleCode,
        RoleDescription,
        RoleDeleted,
        RoleItemLine,
        RoleTail, // what the caption shows after code, " - " and description
        RoleLevel,
    };

    QComboBox *DBLookupComboBox1 = nullptr; // vehicle type
    QComboBox *dbc_brand = nullptr;
    QLineEdit *ed_code = nullptr;
    QLineEdit *re_name = nullptr;
    QLineEdit *eb_vin = nullptr;
    QCheckBox *ZCheckBox1 = nullptr; // "Empty nodes too"
    QCheckBox *chk_deleted = nullptr;
    TZButton *btn_search = nullptr;
    TZButton *btn_ford_vlm = nullptr;
    QTreeWidget *tv = nullptr;
    TZButton *b_Newitem = nullptr;
    TZButton *b_newsub = nullptr;
    TZButton *b_mod = nullptr;
    TZButton *b_edit = nullptr;
    TZButton *b_cpy = nullptr;
    TZButton *b_quickserach = nullptr;
    TZButton *ZBitBtn1 = nullptr;
    TZButton *b_del = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_close = nullptr;

    bool Loading = true;
    bool ShowCarTypeFilter = true;
    bool OnlyOrigins45 = true;
    bool SearchRunning = false;
    QString Prefix;

    int CarTypeId() const;
    void SetCarTypeId(int id);
    void refresh();
    void tv_expand(QTreeWidgetItem *node, bool reload);
    void tvClick();
    bool find_tv();
    bool find_name();
    void btn_searchClick();
    void NewHeading(bool sub);
    void EditNode(bool asMenu);
    void CopyMenu();
    void DeleteNode();
    void QuickSearchEntry();
    void FordVlm();
    void b_okClick();
    // The node "Ok" chooses: an item line gives its menu.
    QTreeWidgetItem *ChosenNode() const;

    static QString NodeCode(const QTreeWidgetItem *node);
    static int NodeId(const QTreeWidgetItem *node);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QVariantMap &row, int level);
    void searchEdited(QLineEdit *changed);
    void reloadChildrenOf(QTreeWidgetItem *node);
    bool m_shown = false;
};

// The job chooser (see the request); true when a node was chosen.
bool ChooseFcjMenuJob(TFcjMenuJobRequest &request);
// The main menu's "FCJ menük".
void ShowFcjMenus();
