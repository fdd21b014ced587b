#pragma once
// The customer tender list ("Tender"): the site's tenders by head, by line, or their
// quantities summed per buyer and part, filtered by buyer, part, brand, tender and work-order
// number, validity and tender type; a new tender started, one viewed or saved as a new one,
// chosen lines made a buyer order. As a chooser it hands back the tender lines the user
// picked.

#include "controls/zform.h"

#include <QList>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class TDataSource;
class TZButton;
class TZCheckListBox;
class TZComboEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
struct TTenderItemsChoice;

class Ttender_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Ttender_frm(QWidget *owner = nullptr, bool chooseMode = false);
    ~Ttender_frm() override;

    // The right to see tenders, its refusal shown.
    static bool MayOpen();

    TZComboEdit *ce_cus = nullptr, *ce_art = nullptr;
    QComboBox *cb_artgroup = nullptr, *cb_type = nullptr, *cb_site = nullptr;
    TZCheckListBox *dbc_brands = nullptr;
    QLineEdit *e_from = nullptr, *e_to = nullptr, *e_wkf_from = nullptr, *e_wkf_to = nullptr;
    QDateEdit *de_valid_from = nullptr, *de_valid_to = nullptr;
    QListWidget *lb_mode = nullptr;
    QCheckBox *chk_by_items = nullptr, *chk_valid = nullptr, *chk_by_part = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_search = nullptr, *b_new = nullptr, *b_view = nullptr, *b_save_new = nullptr, *b_ok = nullptr,
             *b_cancel = nullptr, *b_xls = nullptr, *b_print = nullptr, *b_order = nullptr,
             *b_select_all = nullptr, *b_valid_interval = nullptr;
    TZRpcClientDBQuery *List() const { return q_list.get(); }

    void SetCustomer(int customerId, const QString &text);
    // The chooser's presets: the list mode (< 0 leaves it free), the part, part group and
    // tender number, and whether the lines taken over already are left out.
    void SetChooserPresets(const TTenderItemsChoice &request);
    bool refresh();
    void b_newClick();
    void OpenCurrent(bool asNew);
    // The chosen rows become a buyer order of the focused row's buyer.
    void b_orderClick();
    // The chosen lines' ids (choose mode, by items).
    QList<int> ChosenItems() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void search_init();
    // The validity period picked in the date-interval dialog.
    void b_valid_intervalClick();
    void rowChanged();
    void ChooseBuyer();
    void ChooseArticle();
    // The part filters the head query cannot use are emptied and locked.
    void partFiltersAllowed();
    // The buyer order head of the customer, written once; false when none was made.
    bool MakeBuyerOrderHead(int customerId, int &headId, QString &prefix);
    // The tender lines copied into the order head; false when the server refused them.
    bool ReadTenderItemsIntoHead(int headId, const QList<int> &items);
    // The ids of a tender's lines of the customer; a line of another customer is told and
    // ends the tender's lines.
    QList<int> HeadItemsOf(int tenderId, int customerId);

    std::unique_ptr<TZRpcClientDBQuery> q_list;
    std::unique_ptr<TDataSource> m_source;
    int m_customerId = 0, m_articleId = 0, m_newTender = 0;
    bool m_chooseMode = false, m_excludeTaken = false, m_busy = false, m_groupLocked = false, m_shown = false;
    bool m_allSelected = false;
    int m_set = 0;
    // The date-interval dialog's last preset.
    int m_datePreset = -1;
};

// The list as a chooser of tender lines; true with the chosen ids in request.chosen.
bool ChooseTenderItems(TTenderItemsChoice &request);
