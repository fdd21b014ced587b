#pragma once
// The document dimension display ("Bizonylat dimenzió értékek"): a small window beside the
// posting window that shows, read-only, the analysis data recorded on the current item of
// the tray document — cost centre, clerk, VAT code, currency, article group (bank account,
// cash desk), business type, vehicle, partner, title, project, remark, order number, sites,
// main make, stock and the invoice's VAT type and ownership. It follows the item cursor
// while the posting window's box "Dimenzió értékek" is ticked and remembers its place for
// the program run.

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TZRpcClientDBQuery;

class TFrmDispBizdat : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmDispBizdat(QWidget *owner);
    ~TFrmDispBizdat() override;

    static TFrmDispBizdat *Instance();
    // Where the window stood when it was last destroyed; -1 while none is remembered.
    static int RememberedLeft();
    static int RememberedTop();

    QLineEdit *ebx_biztype, *ebx_bizszama, *ebx_kktghely, *ebx_kugyinev, *ebx_kafakod, *ebx_kdnem,
        *ebx_kcikkcs, *ebx_kugyltip, *ebx_kvin, *ebx_kgkmarka, *ebx_kgkktip, *ebx_kugyfnev, *ebx_k_jogcim,
        *ebx_k_project, *Ebx_orderno, *Ebx_telephely, *Ebx_ktg_telep, *Ebx_main_gk_marka, *ebx_stock,
        *ebx_afa_type, *ebx_vat_flag;
    QPlainTextEdit *memo;
    QLabel *lbl_kcikkcs, *lbl_afa_type, *lbl_hianyos;
    std::unique_ptr<TZRpcClientDBQuery> CorbaQuery1;
    QWidget *ownerForm;

    // Reads the current item of the kind and fills the fields.
    void Fill(const QString &kind, bool temporary);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// Shows the display for the current item (nothing unless the posting window's box is
// ticked); left and top place a new window when no place is remembered.
void ShowDocumentDimensions(QWidget *owner, const QString &documentId, const QString &kind, int left, int top,
                            bool temporary);
void CloseDocumentDimensions();
