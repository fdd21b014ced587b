#pragma once
// "Kompenzáló levél" search (`Tfrm_comp_search`): the compensation letters by number, dates,
// partner, memo, item number and status; a letter accepted, cancelled or reopened from its
// row, opened for changing or viewing; and the change logs of a letter's head and items.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDateEdit;
class TZMemTable;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tfrm_comp_search : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_comp_search(QWidget *owner);
    ~Tfrm_comp_search() override;

    TZComboEdit *CE_cus = nullptr;
    QPlainTextEdit *memo_cus = nullptr;
    QLineEdit *ed_doc_number = nullptr, *ed_prefix_from = nullptr, *ed_prefix_to = nullptr, *ed_memo = nullptr,
              *ed_item = nullptr;
    TZDateEdit *de_cus_from = nullptr, *de_cus_to = nullptr, *de_comp_from = nullptr, *de_comp_to = nullptr;
    QCheckBox *cb_generated = nullptr, *cb_accepted = nullptr, *cb_cancelled = nullptr, *cb_recording = nullptr;
    QPushButton *btn_search = nullptr, *btn_modify = nullptr, *btn_view = nullptr, *btn_accept = nullptr,
                *btn_cancel = nullptr, *btn_reopen = nullptr, *btn_log = nullptr, *btn_sscsave = nullptr,
                *btn_sscload = nullptr, *btn_exit = nullptr, *btn_cus_interval = nullptr, *btn_comp_interval = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    int customerId = 0;
    // The letter whose row is current, kept across searches.
    QString currentId;
    QString setId, setName;

    // With a customer the partner box shows it and cannot be changed.
    void SetCustomer(int customer);
    // "Keresés"; false when an own number cannot be split (said).
    bool Search();
    // The letter of the current row to the status ("A", "S", "R") after its question.
    void Write(const QString &status);
    void Accept();
    void Cancel();
    void Reopen();
    void Modify();
    void View();
    void ShowLog();
    void SaveCriteria();
    void LoadCriteria();
    // The four status boxes and the grid layout of a saved set.
    void loadSet(const QString &id);
    TZRpcClientDBQuery *Rows() const { return m_rows.get(); }

private:
    QVariant current(const char *field) const;
    void rowChanged();
    void applyLayout();

    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_rows;
    std::unique_ptr<TZMemTable> m_layout;
};

// The search window, made on the first call and shown again afterwards; with a customer id
// its partner is fixed to it.
void ShowCompLetterSearch(QWidget *owner, int customerId);
// The search window once made (null before).
Tfrm_comp_search *CompLetterSearchWindow();
// A letter window closed: the search window, once made, searches again.
void CompLetterSearchRefresh();
// The change logs of a letter head and of one item, modally.
void ShowCompHeadLog(QWidget *owner, const QString &letterId);
void ShowCompItemLog(QWidget *owner, int itemId);
// A "from" day as "yyyy.MM.dd", a "to" day with the time 23:59:51 (the day plus 0.9999 of
// a day); an invalid day gives an empty text.
QString CompSearchDayText(const QDate &day, bool to);
void RegisterCompensationLetterSearch();
