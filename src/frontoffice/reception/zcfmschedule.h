#pragma once
// "Ügyfél megrendelések tervezése": the appointment slots of one service type on one day,
// each with its workplace, worker, customer and vehicle data and the capacity it takes of
// each capacity type, the day's capacity summary and its memo. Slots are edited under
// record locks and only what changed since they were read is written back.

#include "controls/zform.h"
#include "frontoffice/core/zcfmslots.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QSet>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QTableWidget;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBBandedTableView;
class TZcxDateNavigator;

class TZCFM_schedule_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TZCFM_schedule_frm(QWidget *owner = nullptr);
    ~TZCFM_schedule_frm() override;

    void InitScheduleWindow();
    void LoadServiceType();
    void LoadCapacities();
    void LoadSlots();
    bool CheckCapacitiesSet();
    void UpdateControls();
    bool LockCurrentSlot();
    void UnlockSlots();

    void btn_editClick();
    void btn_delClick();
    void btn_move_scheduleClick();
    void btn_saveClick();
    void btn_cancelClick();

    bool EditMode() const { return m_editMode; }
    bool MoveMode() const { return m_moveMode; }
    int ServiceTypeId() const;
    QDate Day() const;
    void SetDay(const QDate &day);
    // The slot of a queue id focused; false when the day has none.
    bool FocusSlot(int queueId);
    int CurrentQueueId() const { return m_currentQueue; }
    // The slot's appointment message by e-mail or ZIZ, when its mark asks for one; the
    // automatic form (Save) skips a slot already told without asking. True when sent.
    bool SendSlotNotification(int queueId, bool email, bool automatic);
    // A slot's value as the window holds it.
    QVariant SlotValue(int queueId, const QString &field) const;
    // The day's capacity of a type: total, used and free.
    struct TCapacityRow
    {
        int id = 0;
        QString name;
        double full = 0, used = 0, free = 0, otherUsed = 0;
    };
    QList<TCapacityRow> Capacities() const { return m_capacity; }
    QList<qiro::frontoffice::TCapacityColumn> CapacityTypes() const { return m_types; }

    QComboBox *cb_service_type = nullptr;
    TZDateEdit *de_date = nullptr;
    // Only slots booked before this day, when one is set.
    TZDateEdit *de_create_before = nullptr;
    TZcxDateNavigator *cx_DateNavigator = nullptr;
    QCheckBox *chk_no_empty_rows = nullptr;
    TZButton *btn_refresh = nullptr, *btn_search = nullptr, *btn_generate = nullptr, *btn_capacity_edit = nullptr,
             *btn_change_terminals = nullptr, *btn_edit = nullptr, *btn_move_schedule = nullptr, *btn_del = nullptr,
             *btn_save = nullptr, *btn_cancel = nullptr, *btn_call = nullptr, *btn_close = nullptr,
             *btn_print = nullptr, *btn_log = nullptr;
    QWidget *pnl_slots = nullptr;
    TZcxGrid *cxg_plan = nullptr;
    TZcxGridDBBandedTableView *cxg_planTV1 = nullptr;
    QTableWidget *cxg_kapacity = nullptr;
    QPlainTextEdit *de_date_memo = nullptr;
    QAction *m_send_ziz = nullptr, *m_send_email = nullptr, *m_show_messages = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    QVariantMap slotRow(int position) const;
    int positionOf(int queueId) const;
    void setSlotValue(int position, const QString &field, const QVariant &value);
    void buildView();
    void storeDimensions();
    void applySlotEditing();
    void capacityCellChanged(const QString &field);
    void contactCellChanged(const QString &field);
    void refreshSummary();
    void showCapacities();
    QString serviceTypeName() const;
    int lcvType() const;

    bool m_loading = false, m_editMode = false, m_moveMode = false, m_memoChanged = false, m_locked = false;
    int m_moveSource = 0, m_currentQueue = 0, m_memoId = 0;
    bool m_checkingCapacity = false, m_dimensionsStored = false, m_showZiz = false, m_showEmail = false;
    QList<int> m_lockList;
    QList<qiro::frontoffice::TCapacityColumn> m_types;
    QList<int> m_typeLimits;
    // The entries of the lookup columns by field name.
    QHash<QString, QList<QPair<QVariant, QString>>> m_lookups;
    QList<TCapacityRow> m_capacity;
    qiro::frontoffice::TSlotColours m_colours;
    std::unique_ptr<TZMemTable> mem_datas;
    std::unique_ptr<TDataSource> ds_datas;
};

void ShowZCFMSchedule(QWidget *owner = nullptr);
