#pragma once
// The documents a dealer sends the importer per delivered vehicle (registration papers and
// the like) and the importer's claims per vehicle. Files travel through the server's file
// store: an upload goes to the staging folder under a server GUID and is then recorded; to
// open or export one, the importer first stages it there again and it is downloaded from
// it. Local copies go to the temporary folder (opened by the desktop) or the export folder.

#include "controls/zform.h"

#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QUrl;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZDBLookupComboBox;
class TZRpcClientDBDataset;
class TZRpcClientDBSession;
class TZcxGrid;
class TZcxGridDBTableView;

// The server folder documents are staged in.
QString NcarDocumentStagingFolder();
// What opens a downloaded document (the desktop's handler; replaceable for tests).
std::function<void(const QUrl &)> &YrcDocumentOpener();

// The importer's document types; OK or a double click takes the current type.
class Timp_file_type_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Timp_file_type_frm(QWidget *owner = nullptr);
    ~Timp_file_type_frm() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;
    TZRpcClientDBDataset *qry() const { return m_types.get(); }
    int TypeId() const { return m_typeId; }
    void SetTypeId(int id) { m_typeId = id; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_typeId = 0;
    std::unique_ptr<TZRpcClientDBDataset> m_types;
    std::unique_ptr<TDataSource> m_source;
    void TakeCurrent();
};
// True when a type was chosen (its id into typeId).
bool ChooseImpFileType(int &typeId);

// One vehicle's documents: upload, open, delete; deleted ones listed on request.
class Tfrmncar_documentInsUpd : public TZForm
{
    Q_OBJECT
public:
    Tfrmncar_documentInsUpd(TZRpcClientDBSession *session, QWidget *owner = nullptr);
    ~Tfrmncar_documentInsUpd() override;

    QLineEdit *eVin = nullptr;
    TZButton *btnShowCard = nullptr, *btnNew = nullptr, *btnView = nullptr, *btnDel = nullptr,
             *btn_Ok = nullptr, *btn_Cancel = nullptr;
    QCheckBox *btndeletedToo = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBDataset *qryDocs() const { return m_docs.get(); }

    void Setup(int mode, const QString &basicDataId, const QString &vin, const QString &customerStatus,
               const QString &orderNo);
    void LoadDocuments();
    void btnNewClick();
    void btnViewClick();
    void btnDelClick();
    bool Changed() const { return m_changed; }

private:
    TZRpcClientDBSession *m_session = nullptr;
    int m_mode = 0;
    QString m_basicDataId, m_vin, m_customerStatus, m_orderNo;
    bool m_changed = false;
    std::unique_ptr<TZRpcClientDBDataset> m_docs;
    std::unique_ptr<TDataSource> m_source;
    void UpdateButtons();
};
bool ShowNcarDocumentInsUpd(int mode, const QString &basicDataId, const QString &vin,
                            TZRpcClientDBSession *session, const QString &customerStatus,
                            const QString &orderNo);

// The dealer's vehicles with the number of documents sent, and one row per document.
class Tyrc_ncar_document_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tyrc_ncar_document_frm(QWidget *owner = nullptr);
    ~Tyrc_ncar_document_frm() override;

    TZDateEdit *de_from = nullptr, *de_to = nullptr, *de_SendlDateForm = nullptr, *de_SendlDateto = nullptr;
    TZButton *rb_date = nullptr, *btnSendDate = nullptr, *btnSearch = nullptr;
    QCheckBox *chk_SendlDate = nullptr;
    QLabel *lbl_site = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr;
    QLineEdit *eOrderNo = nullptr, *e_vin = nullptr;
    QTabWidget *pctrlData = nullptr;
    TZcxGrid *cx_grid = nullptr, *cx_grid2 = nullptr;
    TZcxGridDBTableView *cx_gridTV1 = nullptr, *ZcxGridDBTableView1 = nullptr;
    TZButton *btn_exit = nullptr, *btnFinilize = nullptr, *btnEdit = nullptr, *btnShowCard = nullptr,
             *btn_exit2 = nullptr, *btmShowCard2 = nullptr, *ZBitBtn2 = nullptr;
    TZRpcClientDBDataset *qrySearch() const { return m_byCar.get(); }
    TZRpcClientDBDataset *qrySearch2() const { return m_byFile.get(); }

    void btnSearchClick();
    void btnEditClick();
    // Saves the documents of the page's selected rows into a chosen folder.
    void Export(bool byFile);
    // Downloads the per-file page's current document and opens it.
    void OpenCurrentFile();
    void ShowCard(bool byFile);

protected:
    // Every way out ("&Kilép" of either page, Escape, the close box) keeps the size and layout.
    void done(int result) override;

private:
    bool m_importer = false;
    int m_presets[2] = {-1, -1};
    std::unique_ptr<TZRpcClientDBDataset> m_byCar, m_byFile, m_sites;
    std::unique_ptr<TDataSource> m_byCarSource, m_byFileSource, m_siteSource;
};
void ShowNcarDocuments();

// The claims of one vehicle, and all of the dealer's.
class Tfrmncar_claims : public TZForm
{
    Q_OBJECT
public:
    Tfrmncar_claims(TZRpcClientDBSession *session, bool all, QWidget *owner = nullptr);
    ~Tfrmncar_claims() override;

    QLineEdit *eVin = nullptr;
    TZButton *btnShowCard = nullptr, *btn_Cancel = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBDataset *qryClaims() const { return m_claims.get(); }

    void LoadClaims(int mode, const QString &basicDataId, const QString &vin, const QString &customerStatus,
                    const QString &orderNo);
    void LoadAllClaims();

private:
    TZRpcClientDBSession *m_session = nullptr;
    QString m_vin, m_customerStatus, m_orderNo;
    std::unique_ptr<TZRpcClientDBDataset> m_claims;
    std::unique_ptr<TDataSource> m_source;
};
void ShowNcarAllClaims();
