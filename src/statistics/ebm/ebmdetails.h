#pragma once
// The rows behind one statistic code ("Alkatrész értékesítés - részletek"): for a site,
// brand and period the server's source rows of the code, on the page of the code's
// department and kind with footer sums; a row opens its document.

#include "controls/zform.h"

#include <QDate>

#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZDateEdit;
class TZDBLookupComboBox;
class TZEdit;
class TZPageControl;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tebm_details_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tebm_details_frm(QWidget *owner = nullptr);
    ~Tebm_details_frm() override;

    QLabel *l_site = nullptr, *l_brand = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr, *dbc_brand = nullptr;
    QGroupBox *grpbDate = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    TZButton *b_period = nullptr;
    TZEdit *e_func = nullptr;
    TZButton *btn_search = nullptr;
    TZCheckBox *chk_full_vegszla_netto = nullptr;
    TZButton *b_close = nullptr, *b_view = nullptr, *b_print = nullptr;
    TZPageControl *pc_main = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_item;
    std::unique_ptr<TDataSource> ds_item;

    // The grid of a result page (in the order of the code table's pages).
    TZcxGridDBTableView *PageGrid(int page) const;
    // The result page in front.
    int ShownPage() const;

    void btn_searchClick();
    void e_funcChange();
    void b_viewClick();
    void b_printClick();
    void b_periodClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct TResultPage;
    void BringToFront(int page);
    std::vector<std::unique_ptr<TResultPage>> m_pages;
    int m_preset = 6;
    bool m_shown = false;

    friend void ShowEbmDetails(int, int, const QString &, const QDate &, const QDate &);
};

// Opens the window for a site and brand (0: the session's) and a period (invalid dates:
// the previous month); a code given searches at once.
void ShowEbmDetails(int siteId, int brandId, const QString &code, const QDate &from, const QDate &to);
void RegisterEbmDetails();
