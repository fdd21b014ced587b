-- The sales invoice's overhead settings, the shipment fees, the mail texts of the invoice
-- delivery and the invoice columns the header search and the delivery read.
-- The overhead settings of the sales invoice (booking title and tax code of the computed
-- lines) are kept as prefix rows named after the setting, as the overhead data reads them.
INSERT INTO prefix (prefix_id, prefix_value, site_id, tax_id, book_id, description)
VALUES (901, 'head_discount', 1, 1, 3, 'Egy összegű engedmény'),
       (902, 'shipment_rezsi', 1, 1, 3, 'Szállítási díj'),
       (903, 'stock_rezsi', 1, 1, 3, 'Készletkezelési rezsi');

-- The fee of a shipment type: a fixed price, or a percentage of the article lines' net.
CREATE TABLE shipment_type_fee (
    shipment_type_id INTEGER PRIMARY KEY,
    fixed_price      NUMBER(16,4),
    percent          NUMBER(8,4)
);
INSERT INTO shipment_type_fee VALUES (1, 0, 0), (2, 2500, 0), (3, 0, 2);

-- The mail texts of an invoice sent as a PDF attachment, and of the electronic invoice
-- to another installation.
INSERT INTO exchange_text VALUES ('invoice_pdf_in_email_firm_subject', 'HU', 'Számla - {invoice_number}');
INSERT INTO exchange_text VALUES ('invoice_pdf_in_email_firm_template', 'HU',
    'Tisztelt Partnerünk!

Mellékelten küldjük a(z) {invoice_number} számú számlát PDF formában.

Üdvözlettel:
{user_name}');
INSERT INTO exchange_text VALUES ('invoice_pdf_in_email_private_subject', 'HU', 'Az Ön számlája - {invoice_number}');
INSERT INTO exchange_text VALUES ('invoice_pdf_in_email_private_template', 'HU',
    'Kedves Ügyfelünk!

Mellékelten küldjük a(z) {invoice_number} számú számláját.

Üdvözlettel:
{user_name}');
INSERT INTO exchange_text VALUES ('invoice_notification_qiro_to_qiro_subject', 'HU', 'Elektronikus számla - {invoice_number}');
INSERT INTO exchange_text VALUES ('invoice_notification_qiro_to_qiro_template', 'HU', 'Elektronikus számla érkezett.');
ALTER TABLE invoice ADD COLUMN transmission_type VARCHAR2(40);
ALTER TABLE invoice ADD COLUMN payable_flag VARCHAR2(1);
ALTER TABLE invoice ADD COLUMN payable_memo VARCHAR2(200);
ALTER TABLE invoice ADD COLUMN cash_doc_guid VARCHAR2(40);
