-- Cash-desk closings: one record per closed business day of a desk with its balances
-- and voucher counts, the notes and coins counted at the closing, and the closing that
-- took in each cash document.
CREATE TABLE ny_zaro_rek (
    id          INTEGER PRIMARY KEY,
    penz_hely_id INTEGER NOT NULL REFERENCES ptar_rogz (ptar_id),
    napsorszam  INTEGER NOT NULL,
    datum       DATE NOT NULL,
    indulo_ossz NUMBER(16,2) NOT NULL,
    zaro_ossz   NUMBER(16,2) NOT NULL,
    ki_db       INTEGER,
    be_db       INTEGER,
    ki_ossz     NUMBER(16,2),
    be_ossz     NUMBER(16,2),
    kezelo      VARCHAR2(60)
);
CREATE TABLE cimlet (
    cimlet_id  INTEGER PRIMARY KEY,
    ny_zaro_id INTEGER NOT NULL REFERENCES ny_zaro_rek (id),
    ct_db      INTEGER NOT NULL,
    osszeg     NUMBER(16,2) NOT NULL
);
ALTER TABLE cash_doc_cache ADD COLUMN cash_reg_closing_id INTEGER;

-- The main desk's 63rd day (4 March 2024): 250 000 Ft opening, two receipts and a
-- payment, 410 020 Ft counted at the closing.
INSERT INTO ny_zaro_rek (id, penz_hely_id, napsorszam, datum, indulo_ossz, zaro_ossz, ki_db, be_db, ki_ossz, be_ossz,
                         kezelo) VALUES
    (1, 1, 63, '2024-03-04 00:00:00', 250000, 410020, 1, 2, 15240, 175260, 'Rendszergazda');
INSERT INTO cimlet (cimlet_id, ny_zaro_id, ct_db, osszeg) VALUES
    (1, 1, 20, 20000), (2, 1, 2, 5000), (3, 1, 2, 10);
UPDATE cash_doc_cache SET cash_reg_closing_id = 1 WHERE document_guid = '{7C1A0001-0000-4000-8000-000000000001}';
INSERT INTO cash_doc_cache (document_guid, ptar_id, document_format_id, in_out, currency_id, document_amount,
                            document_amount_curr, create_user_id, memo, closed_flag, cus_id, document_number,
                            document_date, print_count, cash_reg_closing_id) VALUES
    ('{9D000001-0000-4000-8000-000000000001}', 1, 7301, 1, 1, 48260, 48260, 1, 'Fékbetét csere', 'y', 3,
     'PB-2024/000013', '2024-03-04 14:40:00', 1, 1),
    ('{9D000001-0000-4000-8000-000000000002}', 1, 7301, 2, 1, 15240, 15240, 1, 'Irodaszer', 'y', 1,
     'PK-2024/000004', '2024-03-04 16:05:00', 1, 1);
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (9901301, 100, 'pzar_lapd', 'F', NULL, NULL, NULL, 'Pénztárzárás címletbontása új lapon');
