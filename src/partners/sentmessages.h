#pragma once
// The browser of sent ZIZ and e-mail messages ("Elküldött ZIZ / E-mail üzenetek"): the
// messages the system sent or queued, filtered by sender, recipient partner, message
// types, statuses, text, phone number, creation dates and the business event they were
// sent for; a message's details, resending and deleting chosen messages through the
// server's ziz interface, print and export. Every area opens it preset for its object.

#include "controls/zform.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
class Tssc_saveform;
class Tsscload_frm;

// What the caller presets (0 or -1: none).
struct TSentMessagesOptions
{
    int senderId = 0;
    int recipientId = 0;
    int messageType = 0;
    int status = -1;
    int eventId = 0;
    QString text;
    QString phone;
    // Today for 0, none for -1; otherwise the date.
    int dateMode = -1;
    QDate date;
    bool loadDefault = false;
    int eventKind = 0; // 10: payment reminders
    QString eventText;
    // The messages of this one event key only (a planned slot's queue row, whatever the
    // message type).
    QString eventKey;
};

class Tsms_allshow_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsms_allshow_frm(const TSentMessagesOptions &options, QWidget *owner = nullptr);
    ~Tsms_allshow_frm() override;

    TZComboEdit *comboe_cus = nullptr, *comboe_event = nullptr;
    QPlainTextEdit *m_cus = nullptr;
    QComboBox *dblcbox_user = nullptr;
    QListWidget *dbccbox_message_type = nullptr, *dbccbox_status = nullptr;
    QLineEdit *e_ziz_text = nullptr, *e_phone_number = nullptr;
    TZDateEdit *datee_creadate_from = nullptr, *datee_creadate_to = nullptr;
    TZButton *rb_date_choi = nullptr;
    QLabel *ZLabel_event = nullptr;
    QCheckBox *chk_box_test_event = nullptr, *chk_box_real_event = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btn_search = nullptr, *btn_crit_save = nullptr, *btn_crits = nullptr, *btn_crit_del = nullptr, *btn_show = nullptr, *btnResend = nullptr,
             *btnDelete = nullptr, *btnPrint = nullptr, *btnExport = nullptr, *btn_ok = nullptr;

    TZRpcClientDBQuery *Result() const { return m_result.get(); }
    int RecipientId() const { return m_recipient; }
    int EventId() const { return m_eventId; }

    void btn_searchClick();
    void btn_showClick();
    void btnResendClick();
    void btnDeleteClick();
    void btn_crit_delClick();
    // Saved criteria of the window (form id 121).
    static constexpr int SavedCriteriaFormId = 121;
    void btn_crit_saveClick();
    void btn_critsClick();
    void SaveSearchCrit(Tssc_saveform *form) const;
    void Load_Search_Crit(Tsscload_frm *form);
    // The key of the checked type when exactly one is checked, else 0.
    int get_choosed_ziz_type_id() const;
    // The label of the event editor for the message type and event kind.
    void set_event_canger(int messageType, int eventKind);
    void forgetEventKey();
    // Chooses the event of the single checked message type in its area's register.
    void comboe_eventButtonClick();
    // The statement of the search as it stands (for the criteria now set).
    QStringList SearchSql() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseRecipient();
    void recipientEdited();
    void eventBoxClicked(QCheckBox *box);
    QList<int> checkedKeys(const QListWidget *list) const;
    // The ids of the chosen rows (or the current one); empty and 0 ids left out.
    QVariantList chosenIds() const;

    std::unique_ptr<TZRpcClientDBQuery> m_result;
    std::unique_ptr<TDataSource> m_source;
    TSentMessagesOptions m_options;
    int m_recipient = 0;
    int m_sender = 0;
    int m_messageType = 0;
    int m_eventId = 0;
    int m_eventKind = 0;
    QString m_eventText;
    QString m_eventKey;
    bool m_loading = false;
    // The creation dates' interval preset (a period of the dialog).
    int m_datePreset = 5;
    QLabel *m_dateLabel = nullptr;
    mutable QList<QPair<QString, QVariant>> m_params;
};

void ShowSentMessages(const TSentMessagesOptions &options);
// The options of the openers' arguments: the main menu's literal list (five values)
// means today's messages with the user's default set; otherwise sender, recipient,
// type, status, event id, text, phone, date (0 today, -1 none, or a date), default
// set, event kind and event text.
TSentMessagesOptions SentMessagesOptionsOf(const QVariantList &args);
