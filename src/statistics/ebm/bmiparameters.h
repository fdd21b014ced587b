#pragma once
// The statistics parameters ("BMI statisztika paraméterei"): which customer types count as
// resellers, which article booking groups as other sales, which invoice and bank booking
// codes as which sales or cost category, which new-vehicle models as which model category
// and which work types as which service category. Each page lists categories above and
// the items assigned to the current one below; every change goes to the server at once.

#include "controls/zform.h"

#include <QVariant>

#include <memory>
#include <vector>

class TZButton;
class TZCheckBox;
class TZPageControl;
class TZcxGridDBTableView;
class TZRadioGroup;

class Tbmi_parameters_frm : public TZForm
{
    Q_OBJECT
public:
    // What a page assigns.
    enum class EPageKind
    {
        Resellers,
        OtherSales,
        BookingCodes,
        Models,
        WorkTypes
    };
    struct TPage;

    // unfilledOnly starts with "Kitölltetlen" on; funclist is the server's list of
    // unfilled settings (an array of names, or null).
    explicit Tbmi_parameters_frm(QWidget *owner = nullptr, bool unfilledOnly = false,
                                 const QVariant &funclist = QVariant());
    ~Tbmi_parameters_frm() override;

    TZPageControl *page_control_main = nullptr;
    TZPageControl *pg_sales = nullptr, *pg_service = nullptr, *pgc_car = nullptr;
    TZCheckBox *chk_empty = nullptr;
    TZButton *b_close = nullptr;

    // The pages in the order of the tabs: sales (resellers, other sales, parts costs),
    // service (sales, workshop, body shop, work types), vehicles (models, new, used),
    // rental.
    int PageCount() const;
    TZcxGridDBTableView *CategoryGrid(int page) const;
    TZcxGridDBTableView *ItemGrid(int page) const;
    TZButton *NewButton(int page) const;
    TZButton *DeleteButton(int page) const;
    // The booking-code pages' "Jogcím" box (null on the others).
    TZRadioGroup *TitleKind(int page) const;
    // The page shown now.
    int CurrentPage() const;

    void chk_emptyClick();
    void b_newClick(int page);
    void b_deleteClick(int page);
    // Selects the page of the first name of the list and reloads its categories.
    void JumpToSetting(const QVariant &funclist);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void BuildPage(TPage &page, QWidget *sheet);
    void MainTabChanged();
    void SubTabChanged(TZPageControl *tabs);
    void ShowPage(int page, bool focus);
    void CloseCategories();
    void LoadCategories(TPage &page);
    void LoadItems(TPage &page);
    void UpdateDelete(TPage &page);
    // Runs one update block of the common query.
    void ExecUpdate(const QString &sql, const QVariantMap &params);
    // The model's category through the server (0 clears it).
    void UpdateModelCategory(int model, int category);
    int PageOf(TZPageControl *tabs, int sub) const;
    QString CategoryCode(const TPage &page) const;
    int CategoryId(const TPage &page) const;
    int ItemId(const TPage &page) const;

    std::vector<std::unique_ptr<TPage>> m_pages;
    QVariant m_funclist;
    bool m_shownOnce = false;
    bool m_switching = false;
    bool m_ebmInstalled = false;
};

// Opens the window for a user with "bmi_parmeters_view" or "bmi_parmeters"; otherwise
// shows the no-right message of each.
void ShowBmiParameters(bool unfilledOnly, const QVariant &funclist);

// The menu opener.
void RegisterBmiParameters();
