#pragma once
// The register of workers and users, and the worker picker every module calls to
// choose a person. One window serves both: as a register it lists, edits, deletes and
// restores, and merges workers; in choose mode it also has an OK button and hands back
// the chosen worker.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QComboBox;
class QStackedWidget;
class QTabWidget;
class TDataSource;
class TZButton;
class TZDBCheckComboBox;
class Tsscload_frm;
class TZCheckBox;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
class TworkerRecordPage;

class Tworker_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tworker_frm(QWidget *owner = nullptr);
    ~Tworker_frm() override;

    QTabWidget *pc_main = nullptr;
    QWidget *ts_worker_search = nullptr;
    TworkerRecordPage *ts_worker_data = nullptr;

    TZEdit *e_searchname = nullptr;
    TZEdit *e_principal = nullptr;
    QComboBox *dbcmb_search_custype = nullptr;
    TZEdit *sme_search_postcode = nullptr;
    TZEdit *sme_search_domiciliation = nullptr;
    TZEdit *e_search_address = nullptr;
    TZEdit *e_position = nullptr;
    TZCheckBox *cb_onlyuser = nullptr;
    TZCheckBox *cb_partname = nullptr;
    TZCheckBox *cb_deleted = nullptr;
    TZButton *btn_search = nullptr;
    TZButton *b_criteria_delete = nullptr;
    TZButton *b_criteria = nullptr;
    // The postcode register as chooser of the postcode and of the city filter.
    TZButton *btn_search_postcode = nullptr;
    TZButton *btn_search_city = nullptr;
    // The sites filter: shown only where the main window offers its site choice.
    TZDBCheckComboBox *dbc_site = nullptr;
    TZButton *b_criteria_save = nullptr;
    TZButton *b_customer_list = nullptr;
    TZButton *B_new_rec = nullptr;
    TZButton *b_mod_rec = nullptr;
    TZButton *b_del_rec = nullptr;
    TZButton *btn_abridgement = nullptr;
    TZButton *btnHistory = nullptr;
    TZButton *btn_barcode = nullptr;
    TZButton *b_close = nullptr;
    TZButton *b_ok = nullptr;
    TZcxGridDBTableView *tv_worker = nullptr;

    TZRpcClientDBQuery *qrySearch() const { return m_qrySearch.get(); }

    // Choose mode: OK shown, the picker's arguments taken over.
    void SetChooseMode(int groupCode, const QString &searchText, bool allowInsert, bool allowModify, bool onlyUsers,
                       int superiorId, const QString &superiorName);
    // The picker's showing rule: false when the single row of a search by text was
    // taken without showing the window.
    bool NeedsShowing(bool alwaysShow) const;

    int CurrentWorkerId() const { return m_currentId; }
    QString CurrentName() const { return m_currentName; }
    QString CurrentPostcodeCity() const { return m_currentPostcodeCity; }
    QString CurrentAddress() const { return m_currentAddress; }
    // The worker group chosen in the filter (0: none) and its number code.
    int SelectedGroupId() const;
    int SelectedGroupCode() const;
    void SelectGroupByCode(int code);

    // The search of the list (ReFresh); keeps the current worker when it is still there.
    void ReFresh();
    bool MayModify() const { return m_mayModify; }
    bool MayInsert() const { return m_mayInsert; }
    QString LocalityVersion() const;

    void btn_searchClick();
    void b_del_recClick();
    void B_new_recClick(bool modify);
    // The record page for viewing the current worker, over a fresh list with rows.
    void viewRecord();
    void btn_abridgementClick();
    void b_criteria_deleteClick();
    // The saved sets of search criteria of the register: choose one and load it, save the
    // filters, and load the user's default set (register mode, when shown).
    void b_criteriaClick();
    void b_criteria_saveClick();
    void LoadDefaultCriteria();
    void e_searchnameChange();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildSearchPage();
    // "Mercedes paraméterek" of the record, by the interfaces and the chosen group.
    void showMobilityPage();
    void applyCriteria(Tsscload_frm *form);
    void qrySearchAfterScroll();
    void updateOk();
    void postcodeEdited();
    void openRecord();
    void backToSearch();
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<TZRpcClientDBQuery> m_qrySearch;
    std::unique_ptr<TDataSource> m_dsSearch;
    bool m_chooseMode = false;
    bool m_searchedByText = false;
    int m_currentId = 0;
    QString m_currentName, m_currentPostcodeCity, m_currentAddress, m_currentGuid;
    int m_presetGroupCode = 0;
    int m_superiorId = 0;
    bool m_mayInsert = true;
    bool m_mayModify = true;
    bool m_suppress = false;
    bool m_searched = false;

    friend class TworkerRecordPage;
};

// Opens the worker register (the main menu's "Dolgozók / Felhasználók").
void ShowWorkerRegister(QWidget *owner);

// Lets the user choose a worker; returns its id, 0 when nothing was chosen. The out
// strings get the chosen worker's name, "postcode city" and street address.
int ChooseWorker(int groupCode, const QString &searchText, bool allowInsert, bool allowModify, QString *name,
                 QString *postcodeCity, QString *address, bool onlyUsers, bool alwaysShow, int superiorId,
                 const QString &superiorName);
