#pragma once
// "Előjegyzések": the advance bookings of the session's site with their adviser, date,
// vehicle, payer, work type, state and the repair orders made from them; new, modified
// and viewed bookings, a repair order made from a booking, and the booking chooser of
// the repair order. With the mobility-services interface the VOLM appointment state is
// shown in its colour and bookings with a VOLM state pass any date range.

#include "controls/zform.h"

#include <memory>

class QLineEdit;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZDBLookupComboBox;
class TZRadioGroup;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;
struct TAdvanceBookingChoice;

class Tadvise_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tadvise_search_frm(QWidget *owner = nullptr);
    ~Tadvise_search_frm() override;

    QLineEdit *Edit6 = nullptr, *eb_vin = nullptr;
    TZComboEdit *ComboEdit1 = nullptr, *ComboEdit2 = nullptr, *ComboEdit3 = nullptr;
    TZDateEdit *DateEdit4 = nullptr, *DateEdit5 = nullptr;
    TZButton *rb_date_choi = nullptr;
    TZDBLookupComboBox *dbc_repair_type = nullptr, *dbc_foreman = nullptr;
    TZRadioGroup *ZRadioGroup1 = nullptr;
    TZcxGrid *dbgrid1 = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btn_search = nullptr, *b_new = nullptr, *b_modify = nullptr, *b_view = nullptr, *b_make_wkf = nullptr,
             *b_wkf_view = nullptr, *b_ok = nullptr, *b_cancel = nullptr;

    TZRpcClientDBQuery *q_wkf() const { return m_query.get(); }
    int CurrentBookingId() const { return m_bookingId; }
    bool VolmInstalled() const { return m_volm; }
    // The statement the last search ran (for the log and the tests).
    QString LastSql() const { return m_lastSql; }

    // Chooser use: the repair order's filters, vehicle and work type.
    void SetChooser(const TAdvanceBookingChoice &choice);

    void btn_searchClick();
    void b_newClick();
    void b_modifyClick();
    void b_viewClick();
    void b_make_wkfClick();
    void b_wkf_viewClick();
    void UpdateRowState();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filterChanged();
    void chooseCustomer(TZComboEdit *edit, int &id);
    QVariant rowValue(const char *field) const;
    void editBooking(int bookingId, bool editable);

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    int m_payerId = 0, m_ownerId = 0, m_contactId = 0;
    int m_bookingId = 0;
    int m_preset = -1;
    int m_carId = 0;
    int m_callerWorkType = 0;
    bool m_chooser = false;
    bool m_loading = false;
    bool m_volm = false;
    bool m_shownOnce = false;
    QString m_lastSql;
};

// The chooser of the repair order: the booking chosen, 0 when none.
int ChooseAdvanceBookingFromSearch(const TAdvanceBookingChoice &choice);
// A repair order made from a booking (the prefix asked, the new order opened for
// editing); its id, 0 when none was made.
int CreateRepairOrderFromBooking(QWidget *owner, int workTypeId, int bookingId);
