-- Jobs of repair orders and bookings as the job editor writes them, and the work item
-- columns the work item editor writes. The demo repair order 13001 (a Golf of the
-- demo's own) has an open job with a labour line, a part and a text line, a rejected
-- and a deferred job.
ALTER TABLE job ADD COLUMN wkstat_id INTEGER;
ALTER TABLE job ADD COLUMN instrument_id INTEGER;
ALTER TABLE job ADD COLUMN campaign_code VARCHAR2(30);
ALTER TABLE job ADD COLUMN discount NUMBER(8,4);
ALTER TABLE job ADD COLUMN discount_id INTEGER;
ALTER TABLE job ADD COLUMN fixed_price_vat NUMBER(16,4);
ALTER TABLE job ADD COLUMN overhead_percent NUMBER(8,4);
ALTER TABLE job ADD COLUMN item_index INTEGER;
ALTER TABLE job ADD COLUMN job_type_id INTEGER;
ALTER TABLE job ADD COLUMN bmi_category_id INTEGER;
ALTER TABLE job ADD COLUMN job_type_1_id INTEGER;
ALTER TABLE job ADD COLUMN hide_print_items VARCHAR2(1);
ALTER TABLE job ADD COLUMN use_labour_multiplayer VARCHAR2(1);
ALTER TABLE job ADD COLUMN pay_cus_id INTEGER;
ALTER TABLE job ADD COLUMN export_type INTEGER;
ALTER TABLE job ADD COLUMN discount_to_owner VARCHAR2(1);
ALTER TABLE job ADD COLUMN deferred_date DATE;
ALTER TABLE job ADD COLUMN denial_reason_id INTEGER;
ALTER TABLE job ADD COLUMN deferred_reason_id INTEGER;
ALTER TABLE job ADD COLUMN measure_rejectionreason VARCHAR2(300);
ALTER TABLE job ADD COLUMN repairpaused VARCHAR2(1);
ALTER TABLE job ADD COLUMN rejected_to_invoice VARCHAR2(1);
ALTER TABLE job ADD COLUMN custpay_part NUMBER(8,4);
ALTER TABLE job ADD COLUMN custpay_labour NUMBER(8,4);
ALTER TABLE job ADD COLUMN warranty_parts NUMBER(8,4);
ALTER TABLE job ADD COLUMN warranty_labour NUMBER(8,4);
ALTER TABLE job ADD COLUMN selfpay_part NUMBER(8,4);
ALTER TABLE job ADD COLUMN selfpay_labour NUMBER(8,4);
ALTER TABLE job ADD COLUMN gatherer_part NUMBER(8,4);
ALTER TABLE job ADD COLUMN gatherer_labour NUMBER(8,4);
ALTER TABLE job ADD COLUMN classification VARCHAR2(30);
ALTER TABLE job ADD COLUMN wkf_product_line VARCHAR2(120);
ALTER TABLE job ADD COLUMN def_worker INTEGER;

ALTER TABLE work_item ADD COLUMN book_id INTEGER;
ALTER TABLE work_item ADD COLUMN fcj_code VARCHAR2(1);
ALTER TABLE work_item ADD COLUMN labour_code VARCHAR2(30);
ALTER TABLE work_item ADD COLUMN labour_code_1 VARCHAR2(30);
ALTER TABLE work_item ADD COLUMN hide_price VARCHAR2(1);
ALTER TABLE work_item ADD COLUMN costcover_id INTEGER;
ALTER TABLE work_item ADD COLUMN skill_id INTEGER;
ALTER TABLE work_item ADD COLUMN normazva VARCHAR2(1);
ALTER TABLE work_item ADD COLUMN obsolate_percent NUMBER(8,4);
ALTER TABLE work_item ADD COLUMN obsolate_value NUMBER(16,4);
ALTER TABLE work_item ADD COLUMN inv_partnumber VARCHAR2(40);

INSERT INTO car (car_id, ref_id, car_guid, lic_plate_num, vin_number, modell, colour)
VALUES (13001, 13001, '7E1C0A52-0000-4000-8000-000000013001', 'MJK-130', 'WVWZZZ1KZ9W130013', 'Golf', 'Ezüst');
INSERT INTO workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial, cre_date, wkstat_id, km_no,
                      worktype_id, wptype_id)
VALUES (13001, 13001, '2024-09-10 00:00:00', 'MUN', 2024, 130, '2024-09-10 00:00:00', 2, 61200, 1, 1);
INSERT INTO job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id, worktype_id, wptype_id,
                 job_item_no, overhead_percent)
VALUES (13001, 13001, 'Kettes szerviz', 'Kettes szerviz', 2, 2, 3, 1, 1, 1, 3);
INSERT INTO work_item (witem_id, job_id, witype_id, art_number, description, memo, quantity, price, discount,
                       tax_rate, item_no, wkstat_id, fcj_code)
VALUES (13001, 13001, 2, NULL, 'Olajcsere munkadíj', NULL, 0.5, 16000, 0, 27, 1, 2, 'L'),
       (13002, 13001, 1, 'OF-2210', 'Olajszűrő', NULL, 1, 4200, 0, 27, 2, 2, 'P'),
       (13003, 13001, 8, NULL, NULL, 'Az ügyfél a régi szűrőt kéri vissza.', 0, 0, 0, 0, 3, 2, NULL);

-- The interactive reception a job came from, and the deferred job a job was copied from.
ALTER TABLE job ADD COLUMN wkf_checklist_job_id INTEGER;
ALTER TABLE job ADD COLUMN original_job_id INTEGER;

-- A rejected job (the customer declined the brake discs) and a deferred one (the timing
-- belt, put off to the spring service).
INSERT INTO job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id, worktype_id, wptype_id,
                 job_item_no, denial_reason_id)
VALUES (13002, 13001, 'Féktárcsák cseréje', 'Féktárcsák cseréje', 17, 17, 3, 1, 1, 2, NULL);
INSERT INTO job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id, worktype_id, wptype_id,
                 job_item_no, deferred_date)
VALUES (13003, 13001, 'Vezérműszíj csere', 'Vezérműszíj csere', 16, 16, 3, 1, 1, 1, '2025-03-01 00:00:00');

-- Two labour codes of the demo: a wheel alignment at a fixed price, a brake fluid change
-- by the norm time.
-- Outside the catalogue's tree (no group, no last level), so the tree does not list them.
INSERT INTO labour_codes (lab_id, code, witype_id, cat_id, last_level, hours, fix_price, description)
VALUES (13001, '1300101', 2, NULL, NULL, 1, 5000, 'Futómű beállítás'),
       (13002, '1300102', 2, NULL, NULL, 1.5, NULL, 'Fékfolyadék csere');

-- The names of a labour code per language: the catalogue's name and an alternative
-- (qualifier) that an imported labour position brought.
CREATE TABLE labour_name (
    lab_id      INTEGER NOT NULL,
    lang_id     INTEGER NOT NULL,
    description VARCHAR2(200),
    qualifier   VARCHAR2(200),
    PRIMARY KEY (lab_id, lang_id)
);

-- The deposits a job move takes along, per buyer-order head.
CREATE TABLE change_job_temp (
    job_id       INTEGER NOT NULL,
    order_head   INTEGER,
    deposit      NUMBER(16,2),
    st_dep_inv_id   INTEGER,
    new_dep_inv_id  INTEGER,
    new1_dep_inv_id INTEGER
);

-- The booking title of subcontracted work on repair orders.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               def_tax_id, witype_id)
VALUES (13001, 1, 'ALV13', 'ALV13', 2, 'Alvállalkozói munka', 1, 4);
