#pragma once
// The dossier page of the task calendar ("Dosszié"): dossiers group the tasks of one
// matter under a subject with notes, a status, the links of a task and numbered custom
// data rows. The page lists and searches them, creates, modifies (under the record
// lock), shows, closes and deletes them (never while open tasks refer to them; their
// links are fixed then), keeps their custom data, and chooses a dossier for the task
// search or the task editor.
//
// Notes are rich text written by the report engine's RTF writer, at most 2000
// characters of it.

#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QTableWidget;
class QTextEdit;
class TZButton;

class TTaskDossierPage : public QWidget
{
    Q_OBJECT
public:
    explicit TTaskDossierPage(QWidget *parent = nullptr);
    ~TTaskDossierPage() override;

    // Who chooses a dossier: nobody, the task search or the task editor.
    enum ChooseFor { NoChoice = 0, ForSearch = 1, ForTask = 2 };

    // --- Search ---------------------------------------------------------------------
    QWidget *pnlSearch_taskfile = nullptr;
    QLineEdit *ePartner_taskfile = nullptr;
    TZButton *bPartner_taskfile = nullptr;
    QLineEdit *eSubject_taskfile = nullptr;
    QListWidget *dbc_custype_taskfile = nullptr; // ids in Qt::UserRole
    QLineEdit *TBrand_taskfile = nullptr; // a make, chosen from the make list
    TZButton *bBrand_taskfile = nullptr;
    QListWidget *cemodel_taskfile = nullptr;     // the make's models
    QLineEdit *ce_cartype_desc_taskfile = nullptr;
    QLineEdit *e_link_file_taskfile = nullptr;
    QListWidget *dbc_status_taskfile = nullptr;
    // The marketing action, equipment, design and new vehicle: each counts once chosen.
    QLineEdit *ceAction_taskfile = nullptr, *TType_taskfile = nullptr, *TDesign_taskfile = nullptr,
              *ce_newcar_taskfile = nullptr;
    TZButton *bAction_taskfile = nullptr, *bType_taskfile = nullptr, *bDesign_taskfile = nullptr,
             *bNewcar_taskfile = nullptr;
    TZButton *btnSearch_taskfile = nullptr;
    TZButton *ZButton3 = nullptr; // clears the criteria

    // --- List -------------------------------------------------------------------------
    QTableWidget *cxGridTaskfile = nullptr;
    TZButton *btnNew_taskfile = nullptr;
    TZButton *btn_modify_taskfile = nullptr;
    TZButton *btnShow_taskfile = nullptr;
    TZButton *btnListing_taskfile = nullptr;
    TZButton *btn_del_taskfile = nullptr;
    TZButton *btn_close_taskfile = nullptr;
    TZButton *b_taskfile_ok = nullptr;
    TZButton *b_cancel_taskfile_search = nullptr;
    TZButton *ZBitBtn1 = nullptr; // "Bezár"

    // --- Editor -----------------------------------------------------------------------
    QWidget *pnlEdit_taskfile = nullptr;
    QLabel *e_user_taskfile = nullptr;
    QLineEdit *eSubject_taskfile_data = nullptr;
    QLabel *lStatus_taskfile = nullptr;
    QLabel *eRegDate_taskfile = nullptr;
    QLabel *eLastmodDate_taskfile = nullptr;
    QLineEdit *cePartner_taskfile_data = nullptr;
    TZButton *bPartner_taskfile_data = nullptr;
    QPlainTextEdit *Memo_customer_taskfile = nullptr;
    TZButton *ZSpeedButton2 = nullptr; // "!": the partner history of the dossier's customer
    QComboBox *dbc_custype_taskfile_data = nullptr;
    QLineEdit *TBrand_taskfile_data = nullptr; // a make, chosen from the make list
    TZButton *bBrand_taskfile_data = nullptr;
    QListWidget *ceModel_taskfile_data = nullptr;
    QLineEdit *ce_cartype_desc_taskfile_data = nullptr;
    QLineEdit *e_link_file_taskfile_data = nullptr;
    // The marketing action, the equipment and design texts and the new vehicle's own
    // order number, each keeping its chosen record (TaskLinkValue).
    QLineEdit *ceAction_taskfile_data = nullptr, *TType_taskfile_data = nullptr, *TDesign_taskfile_data = nullptr,
              *ce_newcar_taskfile_data = nullptr;
    TZButton *bAction_taskfile_data = nullptr, *bType_taskfile_data = nullptr, *bDesign_taskfile_data = nullptr,
             *bNewcar_taskfile_data = nullptr;
    QTextEdit *mNotes_taskfile = nullptr;
    TZButton *btn_modifytaskfile = nullptr;
    TZButton *btnSave_taskfile = nullptr;
    TZButton *btn_cancel_taskfile = nullptr;
    TZButton *RBitBtn8 = nullptr; // "Bezár"

    // --- Custom data ---------------------------------------------------------------------
    QTableWidget *cxGridUserdata = nullptr;
    TZButton *b_new_userdata = nullptr;
    TZButton *b_mod_userdata = nullptr;
    TZButton *b_del_userdata = nullptr;
    QCheckBox *cbx_deleted_too = nullptr;

    void SetEditAllowed(bool allowed) { m_editAllowed = allowed; }
    void btnSearch_taskfileClick();
    void ZButton3Click();
    void btnNew_taskfileClick();
    void btn_modify_taskfileClick();
    void btnShow_taskfileClick();
    void btnListing_taskfileClick();
    // Delete (state 3) or close (state 2).
    void btn_del_taskfileClick(int state);
    void btnSave_taskfileClick();
    // True when the edit ended (No to the question keeps it).
    bool btn_cancel_taskfileClick(bool ask = true);
    void b_new_userdataClick(bool newRow);
    void b_del_userdataClick();

    // Choose mode: the list is shown with "&Kiválaszt" and "Mégsem"; chooseEnded tells
    // the window, CurrentDossier() holds the choice.
    void StartChoose(ChooseFor forWhat);
    void EndChoose(bool chosen);
    ChooseFor Choosing() const { return m_choose; }

    QString CurrentGuid() const { return m_currentGuid; }
    QVariantMap CurrentDossier() const;
    const QList<QVariantMap> &Dossiers() const { return m_rows; }
    const QList<QVariantMap> &UserDataRows() const { return m_userData; }
    bool Editing() const { return m_newMode || m_modifyMode; }
    bool NewMode() const { return m_newMode; }
    bool ModifyMode() const { return m_modifyMode; }
    bool EditorShown() const;
    void SelectDossier(const QString &guid);
    // The rich text of the notes as it is stored (empty when they hold no text).
    QByteArray NotesRtf() const;

signals:
    void chooseEnded(int forWhat, bool chosen);
    void closeRequested();

private:
    void buildSearch();
    void buildList(QWidget *page);
    void buildEditor(QWidget *page);
    void loadLookups();
    void criteriaChanged();
    void reopenModels(QLineEdit *brand, QListWidget *models, const QStringList &ticked);
    void fillList();
    void selectionStep();
    void readIntoEditor(const QVariantMap &row);
    void clearEditor();
    void setLinksEnabled(bool on);
    void setEditorEnabled(bool on);
    void showEditor(bool on);
    void updateGates();
    void chooseCustomer(QLineEdit *edit, bool forEditor);
    void showCustomer(const QVariantMap &row);
    void loadUserData(int positionOn);
    int currentUserDataRow() const;
    void unlock();

    QList<QVariantMap> m_rows;
    QList<QVariantMap> m_userData;
    QString m_currentGuid;
    QString m_backGuid;
    QString m_lockedGuid;
    QString m_userName; // the recorder of a new dossier
    int m_searchCustomerId = 0;
    int m_editCustomerId = 0;
    bool m_editAllowed = true;
    bool m_newMode = false;
    bool m_modifyMode = false;
    bool m_loading = false;
    // A customer chooser is open (its taking the focus must not open another).
    bool m_choosingCustomer = false;
    ChooseFor m_choose = NoChoice;
    QStackedWidget *m_stack = nullptr;
};
