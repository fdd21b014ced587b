#pragma once
// The customer-type links ("Partnercsoport - Partner összerendelések"): the partners
// linked to one customer type or to every type of a category, adding and removing
// links one partner at a time, with the rule that a partner belongs to at most one
// type of category "M" and the system's own links kept.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QComboBox;
class QLineEdit;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;

class Tlink_custype_customer_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tlink_custype_customer_frm(TZRpcClientDBSession *session, QWidget *owner = nullptr);
    ~Tlink_custype_customer_frm() override;

    QComboBox *cb_category = nullptr;
    QComboBox *cb_custype = nullptr;
    TZButton *b_search = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_close = nullptr;
    TZButton *b_new = nullptr;
    TZButton *b_del = nullptr;
    TZButton *b_view = nullptr;
    TZButton *b_log = nullptr;
    TZButton *b_list = nullptr;
    // The hidden target of the partner chooser that "Megtekint" opens.
    QLineEdit *e_customer = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_links;
    std::unique_ptr<TDataSource> ds;

    int currentTypeId = 0;
    QString currentCategory;
    int currentLinkId = 0;
    bool allowNew = true;
    bool allowDelete = true;
    bool loading = false;

    // Opening: the types of the category; the given type chosen.
    void Open(int typeId, const QString &category);
    void LoadTypes();
    void cb_categoryChange();
    void cb_custypeChange();
    void b_searchClick();
    // The links of the chosen type, or of the category when none is chosen.
    void LoadLinks();
    void UpdateButtons();
    void b_newClick();
    void b_delClick();
    void b_viewClick();
    void b_logClick();
    void b_listClick();
    // The category letter of the chosen type (empty when none is chosen).
    QString TypeCategory() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant linkValue(const char *field) const;
    TZRpcClientDBSession *m_session;
};

// The window on a type (0: none) and category; true when it was closed with
// "Bezárás". Needs "cust_type_edit", "actions_view" or "actions".
bool ShowCusTypeLinks(int typeId, const QString &category, bool allowNew, bool spare, bool allowDelete,
                      TZRpcClientDBSession *session = nullptr);
// Whether the partner may get a type of the category (the server's cusype_brand).
bool CheckCusTypeBrand(int cusId, int typeId, const QString &category);
// The name of a category.
QString GetCusTypeTypeName(const QString &category);
// The partner's live types of the category, one a line, the make behind the name.
QString ListPartnerCusTypes(int cusId, const QString &category);
