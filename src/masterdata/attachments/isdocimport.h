#pragma once
// The ISDOC import ("Import ISDOC dokladu"): a Czech e-invoice (an ISDOC document or an
// ISDOC package) becomes a received invoice. The server's Isdoc interface reads the
// document; this window loads the file, collects the booking choices the document does
// not carry, shows the server's findings and attaches the files to the new invoice.

#include "controls/zform.h"

#include <QStringList>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTextEdit;
class TZButton;
class TZComboEdit;
class TZDateEdit;

// The largest document or package entry the import reads.
inline constexpr qint64 IsdocMaxFileSize = 20 * 1024 * 1024;

// Reads an ISDOC document as text: it must exist, stay within the size limit and be
// well-formed XML without a document type declaration or entity references (a hostile
// file could make the reader expand or fetch them). False with the reason otherwise.
bool ReadIsdocDocument(const QString &path, QString &xml, QString &error);
// Unpacks an ISDOC package into the folder: every entry under its plain file name
// (never outside the folder), none above the size limit. The written paths; false with
// the reason when the package cannot be read.
bool UnpackIsdocPackage(const QString &package, const QString &folder, QStringList &written, QString &error);

class Timport_isdoc_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Timport_isdoc_frm(QWidget *owner = nullptr);
    ~Timport_isdoc_frm() override;

    QLineEdit *Edit7;
    TZButton *btn_browse;
    TZComboEdit *ce_customer;
    TZButton *bt_new_cus, *img_ares, *img_isdoc, *bt_check;
    QComboBox *dbc_prefix, *dbc_book, *dbc_costcover, *dbc_paytype, *dbc_attachment_type;
    QLabel *lb_attachment_type, *lb_attachments;
    QListWidget *e_attachments;
    TZDateEdit *de_perform_d, *de_vat_date;
    TZComboEdit *e_description;
    QSpinBox *history_years;
    QCheckBox *chk_edit, *chk_delete_file, *chk_group_by_vat;
    TZButton *button1, *Button2;
    QTextEdit *Memo1;

    int SupplierId() const { return m_supplierId; }
    QString SupplierGuid() const { return m_supplierGuid; }
    int InvoiceId() const { return m_invoiceId; }
    // The lines of the log, as shown.
    QStringList LogLines() const;

    void SetSupplier(int id, const QString &name, const QString &guid);
    void Edit7Change();
    void check_isdoc();
    void bt_new_cusClick();
    void get_exist_items();
    void Button1Click();

private:
    void log(const QString &line, bool error);
    void fillPaytypes(int kind);
    void setSupplierShown(bool known);
    bool requiredFilled();
    // The attachment type is required while an attachment is checked.
    void updateAttachmentTypeRequired();
    void storeSettings();

    QString m_xml;
    QString m_documentPath;
    QStringList m_unpacked;
    int m_supplierId = 0;
    QString m_supplierGuid;
    int m_invoiceId = 0;
    bool m_choosing = false;
    bool m_package = false;
};

// The invoice search's import: the window for the session's brand; the imported
// invoice's id (0 when none).
int ShowIsdocImport();
// The attachments frame's import of an attached file: the supplier preset, the file
// loaded and deleted after a successful import.
int ImportIsdocFile(QWidget *owner, int supplierId, const QString &fileName, bool deleteFile);
