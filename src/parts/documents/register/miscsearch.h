#pragma once
// "Miscellaneous Movements": the written store tickets between stores and sites and the
// miscellaneous movements the user may see, by type, number, brand, site and date; a
// voucher is viewed, reversed, credited back to its worker or (type 8) repriced, and a new
// store ticket or movement is started from here.

#include "controls/zform.h"

#include <memory>

class QComboBox;
class TDataSource;
class TZButton;
class TZCheckListBox;
class TZDateEdit;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tmisc_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tmisc_search_frm(QWidget *owner = nullptr);
    ~Tmisc_search_frm() override;

    QComboBox *cb_type = nullptr, *cb_site = nullptr;
    TZEdit *Edit2 = nullptr, *Edit3 = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    // The brands of the voucher prefixes; shown where the main window shows its brand.
    TZCheckListBox *cl_brand = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_search = nullptr, *b_view = nullptr, *b_storno = nullptr, *b_new = nullptr,
             *b_credit = nullptr, *b_price = nullptr, *b_close = nullptr;
    TZRpcClientDBQuery *Result() const { return q_itemitem.get(); }
    int CurrentVoucher() const { return m_currentVoucher; }

    // False when the voucher number did not split (the list stays closed).
    bool refresh();
    void b_viewClick();
    void b_stornoClick();
    void b_newClick();
    void b_creditClick();
    void b_priceClick();
    // Whether the user may open the window (the missing rights told).
    static bool MayOpen();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FilterChanged();
    void q_itemitemAfterScroll();
    // The main window's brand when every voucher needs one (false: told).
    // The voucher's number into the from-number and the list searched for it.
    void ShowWritten(int voucherId);
    int CurrentMoveType() const;
    std::unique_ptr<TZRpcClientDBQuery> q_itemitem;
    std::unique_ptr<TDataSource> m_source;
    int m_currentVoucher = 0;
    bool m_searching = false;
};
