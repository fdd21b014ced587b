-- The generic values of records of any table: a field declared per table and name, one
-- value of it per record. The invoices' PDF export stamp is such a value. Two demo invoices
-- of December 2026 for the PDF export window (attachments are added in the attachment window,
-- which makes their archives).

CREATE TABLE table_value_field (
    table_field_id INTEGER PRIMARY KEY,
    table_name     VARCHAR2(40) NOT NULL,
    data_name      VARCHAR2(60) NOT NULL,
    UNIQUE (table_name, data_name)
);
CREATE TABLE table_value (
    table_value_id INTEGER PRIMARY KEY,
    table_field_id INTEGER NOT NULL REFERENCES table_value_field (table_field_id),
    record_id      INTEGER NOT NULL,
    data_str       VARCHAR2(4000),
    data_num       NUMBER,
    data_dat       DATE,
    UNIQUE (table_field_id, record_id)
);
INSERT INTO table_value_field VALUES (37101, 'INVOICE', 'PDF_EXPORT_DATE');

INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, deadline_date,
                     inv_year, site_id, paytype_id, curr_netto, curr_vat, inv_value, tax_value, to_pay,
                     record_create_date, usr_id) VALUES
    (37101, 1, 'SZ', 1, 'SZ-2026/037101', '2026-12-07 10:15:00', '2026-12-07 00:00:00', '2026-12-15 00:00:00',
     2026, 1, 1, 84000, 22680, 84000, 22680, 106680, '2026-12-07 10:15:00', 1),
    (37102, 1, 'SZ', 102, 'SZ-2026/037102', '2026-12-14 14:40:00', '2026-12-14 00:00:00', '2026-12-22 00:00:00',
     2026, 1, 1, 236000, 63720, 236000, 63720, 299720, '2026-12-14 14:40:00', 1);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_number, art_name, quantity, price, curr_price,
                      netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate) VALUES
    (37101, 37101, 2, 1, 'OLAJCSERE', 'Motorolaj csere munkadíj', 1, 24000, 24000, 24000, 6480, 24000, 6480, 1, 27),
    (37102, 37101, 1, 2, '1850291', 'Olajszűrő', 2, 30000, 30000, 60000, 16200, 60000, 16200, 1, 27),
    (37103, 37102, 1, 1, 'FK-225-45R17', 'Téli gumiabroncs 225/45 R17', 4, 59000, 59000, 236000, 63720, 236000,
     63720, 1, 27);
