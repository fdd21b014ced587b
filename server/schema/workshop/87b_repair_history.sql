-- Repair history of a vehicle: what a repair order records beside its number (state,
-- km, the customer's memo, own order number, work and payment type), the names and
-- states of its jobs, the lines of the jobs, the invoice items a line was invoiced
-- with, the invoices of a repair order, and the repair orders imported from the
-- earlier system with their lines.
ALTER TABLE workform ADD COLUMN status INTEGER;
ALTER TABLE workform ADD COLUMN km_no INTEGER;
ALTER TABLE workform ADD COLUMN cus_memo VARCHAR2(2000);
ALTER TABLE workform ADD COLUMN own_order_no VARCHAR2(30);
ALTER TABLE workform ADD COLUMN work_type_id INTEGER;
ALTER TABLE workform ADD COLUMN paytype_id INTEGER;
ALTER TABLE job ADD COLUMN job_name VARCHAR2(200);
-- 10 reversed, 12 invoiced.
ALTER TABLE job ADD COLUMN job_status INTEGER;
ALTER TABLE invoice ADD COLUMN wkf_id INTEGER;

-- Line types: 1 labour, 2 part, 8 memo.
CREATE TABLE work_item (
    witem_id    INTEGER PRIMARY KEY,
    job_id      INTEGER NOT NULL,
    witype_id   INTEGER NOT NULL,
    art_number  VARCHAR2(40),
    description VARCHAR2(200),
    memo        VARCHAR2(2000),
    quantity    NUMBER(14,4),
    price       NUMBER(16,4),
    discount    NUMBER(8,4),
    tax_rate    NUMBER(8,4)
);
CREATE TABLE witem_divide (
    witem_id   INTEGER NOT NULL,
    invitem_id INTEGER NOT NULL
);
CREATE TABLE old_workform (
    old_wkf_id     INTEGER PRIMARY KEY,
    vin            VARCHAR2(30),
    lic_plate_num  VARCHAR2(20),
    wkf_date       DATE,
    wkf_number     VARCHAR2(30),
    voucher_number VARCHAR2(100),
    voucher_value  NUMBER(16,2),
    jobs           VARCHAR2(2000),
    car_memo       VARCHAR2(2000),
    wkf_type       VARCHAR2(60),
    km_no          INTEGER
);
CREATE TABLE old_work_item (
    old_item_id INTEGER PRIMARY KEY,
    old_wkf_id  INTEGER NOT NULL,
    description VARCHAR2(200),
    quantity    NUMBER(14,4),
    job_name    VARCHAR2(200)
);

INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('WORK_TYPE', 1, 1, 'Javítás'), ('WORK_TYPE', 2, 1, 'Repair'),
    ('WORK_TYPE', 1, 2, 'Garancia'), ('WORK_TYPE', 2, 2, 'Warranty'),
    ('WORK_TYPE', 1, 3, 'Belső munka'), ('WORK_TYPE', 2, 3, 'Internal work'),
    ('WORKFORM_PAYTYPE', 1, 1, 'Ügyfél'), ('WORKFORM_PAYTYPE', 2, 1, 'Customer'),
    ('WORKFORM_PAYTYPE', 1, 2, 'Garancia'), ('WORKFORM_PAYTYPE', 2, 2, 'Warranty'),
    ('WORKFORM_PAYTYPE', 1, 3, 'Belső'), ('WORKFORM_PAYTYPE', 2, 3, 'Internal'),
    ('WORKFORM_PAYTYPE', 1, 4, 'Biztosító fizet'), ('WORKFORM_PAYTYPE', 2, 4, 'Insurer pays');

-- The Focus (two versions, NFR-310 and NFR-311): an invoiced service on the old
-- version, a service with open jobs on the new one and a reversed repair order; the
-- Kuga's warranty repair; two repair orders of the earlier system for the Focus.
UPDATE workform SET status = 1, km_no = 121500, cus_memo = 'Fékek csikorognak hidegen.', work_type_id = 1,
       paytype_id = 1 WHERE wkf_id = 1;
UPDATE workform SET status = 1, km_no = 45200, work_type_id = 2, paytype_id = 2, own_order_no = 'GAR-2025-014'
 WHERE wkf_id = 2;
INSERT INTO workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial, cre_date, status, km_no,
                      cus_memo, work_type_id, paytype_id)
VALUES (8701, 20, '2022-03-14 00:00:00', 'MSZ', 2022, 118, '2022-03-14 00:00:00', 12, 98000,
        'Éves szerviz, olajcsere.', 1, 1),
       (8702, 21, '2024-06-12 00:00:00', 'MSZ', 2024, 312, '2024-06-12 00:00:00', 10, 121510,
        'Tévesen nyitott munkalap.', 1, 1);
UPDATE job SET job_name = 'Fékrendszer átvizsgálás', job_status = 5 WHERE job_id = 1;
UPDATE job SET job_name = 'Garanciális kuplung javítás', job_status = 5 WHERE job_id = 2;
INSERT INTO job (job_id, wkf_id, job_name, job_status) VALUES
    (8701, 8701, 'Kötelező szerviz 90 000 km', 12),
    (8702, 8702, 'Olajcsere', 10);
INSERT INTO work_item (witem_id, job_id, witype_id, art_number, description, memo, quantity, price, discount, tax_rate)
VALUES (8701, 1, 1, NULL, 'Fékrendszer átvizsgálás munkadíj', NULL, 1.5, 18000, 0, 27),
       (8702, 1, 2, '1916367', 'Első fékbetét készlet', NULL, 1, 24500, 10, 27),
       (8703, 1, 8, NULL, NULL, 'Hátsó fékek 40%-on, fél év múlva cserélendő.', 0, 0, 0, 0),
       (8704, 2, 1, NULL, 'Kuplung szerelés munkadíj', NULL, 4, 18000, 0, 27),
       (8705, 8701, 1, NULL, 'Szerviz munkadíj', NULL, 2, 16000, 0, 27),
       (8706, 8701, 2, '1883037', 'Olajszűrő', NULL, 1, 3200, 0, 27),
       (8707, 8702, 2, '1883037', 'Olajszűrő', NULL, 1, 3200, 0, 27);
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, create_date, perform_date, inv_year, inv_serial, paytype_id,
                     inv_value, tax_value, gross_value, wkf_id)
VALUES (8701, 1, 'SZV', 1, '2022-03-15 00:00:00', '2022-03-15 00:00:00', 2022, 233, 1, 35200, 9504, 44704, 8701);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_number, art_name, quantity, price, netto,
                      tax_value, tax_rate)
VALUES (8701, 8701, 1, 1, NULL, 'Szerviz munkadíj', 2, 16000, 32000, 8640, 27),
       (8702, 8701, 2, 2, '1883037', 'Olajszűrő', 1, 3200, 3200, 864, 27);
INSERT INTO witem_divide VALUES (8705, 8701), (8706, 8702);
INSERT INTO old_workform VALUES
    (8701, 'WF0DXXGCBD1234567', 'NFR-310', '2016-05-10 00:00:00', 'R-16/0412', 'SZ-16/00981', 58420,
     'Vezérlés csere', 'Régi rendszerből átvéve', 'Javítás', 45000),
    (8702, 'WF0DXXGCBD1234567', 'NFR-310', '2019-09-02 00:00:00', 'R-19/1107', 'SZ-19/02214', 23150,
     'Fékfolyadék csere', NULL, 'Javítás', 76000);
INSERT INTO old_work_item VALUES
    (8701, 8701, 'Vezérműszíj készlet', 1, 'Vezérlés csere'),
    (8702, 8701, 'Vízpumpa', 1, 'Vezérlés csere'),
    (8703, 8702, 'Fékfolyadék DOT4', 1, 'Fékfolyadék csere');
