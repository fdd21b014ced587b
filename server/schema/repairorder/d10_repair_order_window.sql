-- The repair-order window on the reference server: what a repair order's head keeps
-- beside its number, status and vehicle (the owner and ordering customer, the closing,
-- the reception dates and prices, the deposit, the parts order head, the pending parts
-- issue), the open-work findings and step-down checks the demo answers from, and three
-- demo repair orders of the Budapest site with their vehicles, jobs and items.
ALTER TABLE workform ADD COLUMN close_user VARCHAR2(60);
ALTER TABLE workform ADD COLUMN arrdate DATE;
ALTER TABLE workform ADD COLUMN cldate DATE;
ALTER TABLE workform ADD COLUMN est_price NUMBER(16,2);
ALTER TABLE workform ADD COLUMN max_price NUMBER(16,2);
ALTER TABLE workform ADD COLUMN deposit NUMBER(16,2);
ALTER TABLE workform ADD COLUMN dep_inv_number VARCHAR2(30);
ALTER TABLE workform ADD COLUMN parking_place VARCHAR2(30);
ALTER TABLE workform ADD COLUMN damages VARCHAR2(2000);
ALTER TABLE workform ADD COLUMN car_memo VARCHAR2(2000);
ALTER TABLE workform ADD COLUMN order_head_id INTEGER;
ALTER TABLE workform ADD COLUMN temp_no INTEGER;
ALTER TABLE workform ADD COLUMN guar_confirm VARCHAR2(30);
ALTER TABLE workform ADD COLUMN guar_request VARCHAR2(30);
-- 'y' while the repair order's parts issue is open in a store window.
ALTER TABLE workform ADD COLUMN open_workmove VARCHAR2(1);
-- A work item's issued quantity and the temporary invoice it stands on.
ALTER TABLE work_item ADD COLUMN kiadott NUMBER(14,4);
ALTER TABLE work_item ADD COLUMN temp_id INTEGER;

-- What the server's checks find on a repair order: work in progress, ordered parts,
-- scheduled work and registered productive time (the step down), the open items,
-- labour and subcontractor work (the closing checks) and the proposed deposit.
CREATE TABLE workform_open_work (
    wkf_id           INTEGER PRIMARY KEY,
    in_work          INTEGER DEFAULT 0,
    ordered          INTEGER DEFAULT 0,
    wscheduled       INTEGER DEFAULT 0,
    prodtime         INTEGER DEFAULT 0,
    open_items       INTEGER DEFAULT 0,
    open_ijob        INTEGER DEFAULT 0,
    open_witype      INTEGER DEFAULT 0,
    open_labours     INTEGER DEFAULT 0,
    open_ljob        INTEGER DEFAULT 0,
    open_alvitem     INTEGER DEFAULT 0,
    open_alv_job     INTEGER DEFAULT 0,
    after_check_job  INTEGER DEFAULT 0,
    deposit_proposal NUMBER(16,2) DEFAULT 0
);
-- Scheduled work and registered productive time of a job (its deletion checks).
CREATE TABLE job_schedule_state (
    job_id INTEGER PRIMARY KEY,
    wsch   INTEGER DEFAULT 0,
    wpr    INTEGER DEFAULT 0
);
-- The last revision of a vehicle and the task left from it.
CREATE TABLE car_last_revision (
    car_id        INTEGER PRIMARY KEY,
    revision_date DATE,
    task_id       INTEGER
);

-- Three demo vehicles and their repair orders at the Budapest site: one open, one with
-- the vehicle arrived and two jobs, one closed; and one of the Győr site.
INSERT INTO car (car_id, lic_plate_num, vin_number, cartype_desc, owner, payer, brand_id, modell, motor_serial,
                 car_valid, first_install_date, fuel_id, car_guid)
VALUES (12001, 'PRT-512', 'WF0AXXGCDA1234512', 'Focus 1.6 Trend', 1, 1, 1, 'Focus', 'PNDA12345',
        '2027-05-31 00:00:00', '2019-04-02 00:00:00', 1, 'C12001A0-0000-4000-8000-000000012001'),
       (12002, 'KLM-204', 'WF0XXXGCDX9876543', 'Kuga 2.0 TDCi', 2, 2, 1, 'Kuga', 'UFMA65432',
        '2026-11-30 00:00:00', '2021-09-15 00:00:00', 2, 'C12002A0-0000-4000-8000-000000012002'),
       (12003, 'NBV-731', 'KNAB2512ABT123731', 'Ceed 1.4', 2, 2, 2, 'Ceed', 'G4FA77731',
        '2028-02-28 00:00:00', '2022-01-20 00:00:00', 1, 'C12003A0-0000-4000-8000-000000012003');

INSERT INTO workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial, cre_date, wkstat_id, km_no,
                      cus_memo, memo, worktype_id, wptype_id, payer, owner, advisor, site_id, arrdate, cldate,
                      est_price, max_price, damages, parking_place, car_memo, export_type)
VALUES (12001, 12001, '2026-12-14 00:00:00', 'MU', 2026, 101, '2026-12-14 08:10:00', 2, 84210,
        'Fékezéskor csikorgó hang elölről.', 'Első fékbetét és tárcsa ellenőrzése.', 1, 1, 1, 1, 2, 1, NULL, NULL,
        0, 0, NULL, 'B12', NULL, 1),
       (12002, 12002, '2026-12-15 00:00:00', 'MU', 2026, 102, '2026-12-15 07:45:00', 4, 61020,
        'Éves szerviz, olajcsere, szűrők.', 'Szerviz intervallum szerint.', 1, 1, 2, 2, 2, 1,
        '2026-12-15 07:50:00', '2026-12-16 16:00:00', 85000, 120000, 'Jobb hátsó ajtón karc.', 'A03',
        'Téli gumi a csomagtartóban.', 1),
       (12003, 12003, '2026-12-01 00:00:00', 'MU', 2026, 95, '2026-12-01 09:00:00', 9, 30500,
        'Ablaktörlő lapát csere.', NULL, 1, 1, 2, 2, 2, 1, '2026-12-01 09:05:00', '2026-12-01 12:00:00',
        9000, 0, NULL, NULL, NULL, 1),
       (12004, 12001, '2026-12-10 00:00:00', 'MU', 2026, 40, '2026-12-10 10:00:00', 2, 84000,
        'Győri telephelyen felvett munkalap.', NULL, 1, 1, 1, 1, 2, 2, NULL, NULL, 0, 0, NULL, NULL, NULL, 1);
UPDATE workform SET close_date = '2026-12-01 12:10:00', close_user = 'Nagy Béla' WHERE wkf_id = 12003;

INSERT INTO job (job_id, wkf_id, job_name, job_status, orign_id) VALUES
    (12001, 12001, 'Első fékek ellenőrzése', 2, 1),
    (12002, 12002, 'Éves szerviz', 4, 1),
    (12003, 12002, 'Karc javítás ajánlat', 4, 3),
    (12004, 12003, 'Ablaktörlő lapát csere', 9, 1);
INSERT INTO work_item (witem_id, job_id, witype_id, art_number, description, quantity, price, discount, tax_rate,
                       item_no, wkstat_id)
VALUES (12001, 12001, 2, NULL, 'Fékrendszer átvizsgálás', 0.5, 18000, 0, 27, 1, 2),
       (12002, 12002, 2, NULL, 'Olajcsere munkadíj', 0.4, 18000, 0, 27, 1, 4),
       (12003, 12002, 1, '1883037', 'Olajszűrő', 1, 4200, 0, 27, 2, 4),
       (12004, 12002, 1, 'WSS-M2C913-D', 'Motorolaj 5W-30', 4.5, 3900, 0, 27, 3, 4),
       (12005, 12003, 3, NULL, 'Polírozó anyag', 1, 2500, 0, 27, 1, 4),
       (12006, 12004, 1, '2285634', 'Ablaktörlő lapát', 2, 5200, 0, 27, 1, 9);
INSERT INTO job_schedule_state (job_id, wsch, wpr) VALUES (12002, 1, 0);
INSERT INTO workform_open_work (wkf_id, deposit_proposal) VALUES (12001, 25000);
INSERT INTO car_last_revision (car_id, revision_date, task_id) VALUES (12002, '2025-12-10 00:00:00', 0);

-- The service advisor (nagyb) keeps the repair orders: opens, changes, cancels and reopens them.
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000000522', 'workform_view'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'workform_edit'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'workform_storno'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'workform_reopen');
-- ... and writes every kind of work item: parts, labour, other items, subcontractors, hire
-- cars and texts.
INSERT OR IGNORE INTO zsm_record_right VALUES
    (3, 'WORKITEM_TYPE', 1, 'y'), (3, 'WORKITEM_TYPE', 2, 'y'), (3, 'WORKITEM_TYPE', 3, 'y'),
    (3, 'WORKITEM_TYPE', 4, 'y'), (3, 'WORKITEM_TYPE', 7, 'y'), (3, 'WORKITEM_TYPE', 8, 'y');

-- The Czech Hyundai importer's service actions by VIN, and the action its CRM names for a VIN.
CREATE TABLE hyundai_cz_action (
    vin            VARCHAR2(30) NOT NULL,
    action_number  VARCHAR2(20) NOT NULL,
    description    VARCHAR2(200),
    recall_order   INTEGER,
    dealer         VARCHAR2(20),
    action_date    DATE,
    closed_flg     VARCHAR2(1),
    realized_flg   VARCHAR2(1),
    active_flg     VARCHAR2(1),
    PRIMARY KEY (vin, action_number)
);
CREATE TABLE hyundai_crm_vin_action (
    vin          VARCHAR2(30) PRIMARY KEY,
    name         VARCHAR2(200),
    text_for_vin VARCHAR2(2000),
    km           INTEGER,
    code         VARCHAR2(20)
);
INSERT INTO hyundai_cz_action VALUES
    ('TMAJ3812ABJ012345', 'HCZ-2026-07', 'Kormánymű rögzítőcsavar ellenőrzése', 1, 'CZ001', '2026-07-01 00:00:00',
     NULL, NULL, 'Y');
INSERT INTO hyundai_crm_vin_action VALUES
    ('TMAJ3812ABJ012345', 'Kontrola šroubů řízení', 'Zkontrolujte utahovací moment šroubů řízení.', 15000, 'HCZ07');

-- The accepted values of a warranty claim job, by the dealer's claim number and the job.
CREATE TABLE wkf_job_accept_value (
    dealer_claim_no VARCHAR2(40) NOT NULL,
    damage_seq      INTEGER NOT NULL,
    part_sum        NUMBER(16,2),
    labour_sum      NUMBER(16,2),
    others_sum      NUMBER(16,2),
    dh_sum          NUMBER(16,2),
    accept_number   VARCHAR2(40),
    PRIMARY KEY (dealer_claim_no, damage_seq)
);

-- The repair order's customer notification (the event names the repair order).
INSERT OR IGNORE INTO ziz_type VALUES
    (15, 1, 'Tisztelt [ 1 ]! Gépjárműve ([ 2 ]) elkészült, átvehető. Ügyintéző: [ 4 ] ([ 5 ])', NULL, NULL, NULL, NULL);

-- The change log of repair orders: one head per saving session, one line per changed field
-- of the head, a job or a work item ('I' inserted, 'D' deleted, 'M' modified).
ALTER TABLE job ADD COLUMN job_item_no INTEGER;
CREATE TABLE wkf_modify_head (
    wkf_modify_id INTEGER PRIMARY KEY,
    wkf_id        INTEGER NOT NULL,
    usr_id        INTEGER NOT NULL,
    terminal_id   INTEGER,
    modify_date   DATE NOT NULL
);
CREATE TABLE wkf_modify_item (
    id            INTEGER PRIMARY KEY,
    wkf_modify_id INTEGER NOT NULL,
    action        VARCHAR2(1) NOT NULL,
    table_id      VARCHAR2(30),
    field_name    VARCHAR2(60),
    old_value     VARCHAR2(2000),
    new_value     VARCHAR2(2000),
    job_id        INTEGER,
    witem_id      INTEGER
);
UPDATE job SET job_item_no = 1 WHERE job_id IN (12001, 12002, 12004);
UPDATE job SET job_item_no = 2 WHERE job_id = 12003;
INSERT INTO wkf_modify_head VALUES
    (12001, 12002, 3, NULL, '2026-12-15 07:50:00'),
    (12002, 12002, 3, NULL, '2026-12-15 11:20:00');
INSERT INTO wkf_modify_item VALUES
    (12001, 12001, 'I', 'JOB', 'JOB_NAME', NULL, 'Éves szerviz', 12002, NULL),
    (12002, 12001, 'M', 'WORKFORM', 'KM_NO', '60890', '61020', NULL, NULL),
    (12003, 12002, 'I', 'WORK_ITEM', 'DESCRIPTION', NULL, 'Olajszűrő', NULL, 12003);

-- The split of a fixed-price menu job of a warranty claim between the customer and the dealer.
ALTER TABLE guar_temp_job ADD COLUMN customer_amount NUMBER(16,2);
ALTER TABLE guar_temp_job ADD COLUMN internal_amount NUMBER(16,2);

-- The fixed-asset lending as the rental choice of a repair order reads it: the borrow
-- type of a contract, the lend's repair order, work item, dates, price, days and state
-- (1-8; 8 finished), and the lend's further items.
CREATE TABLE fa_borrow_type (
    borrow_type_id INTEGER PRIMARY KEY,
    name           VARCHAR2(60),
    type           VARCHAR2(10)
);
CREATE TABLE fa_lend_item (
    lend_item_id INTEGER PRIMARY KEY,
    lend_id      INTEGER NOT NULL,
    value        NUMBER(16,2)
);
ALTER TABLE fa_contract ADD COLUMN borrow_type_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN wkf_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN witem_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN contract_price NUMBER(16,2);
ALTER TABLE fa_lend ADD COLUMN contract_days INTEGER;
ALTER TABLE fa_lend ADD COLUMN lend_state_id INTEGER;
INSERT INTO fa_borrow_type VALUES (12001, 'Csereautó szervizhez', 'S');
