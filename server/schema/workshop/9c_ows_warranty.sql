-- Warranty requests for the manufacturer's warranty system (OWS): the request heads,
-- their jobs and items, and the dealer's pseudo part codes per make (make 0: Ford).
CREATE TABLE guar_temp (
    voucher_id         INTEGER PRIMARY KEY,
    site_id            INTEGER,
    dealer_code        VARCHAR2(10),
    guar_request       VARCHAR2(30),
    repair_date        DATE,
    send_date          DATE,
    lic_plate_num      VARCHAR2(10),
    vin_number         VARCHAR2(17),
    wkf_number         VARCHAR2(30),
    wkf_id             INTEGER,
    cre_date           DATE,
    car_memo           VARCHAR2(2000),
    advisor_code       VARCHAR2(10),
    car_km             INTEGER,
    km_no_after_repair INTEGER,
    engine_hours_start NUMBER(10,1),
    engine_hours_end   NUMBER(10,1),
    brand_id           INTEGER,
    part_margin        NUMBER(8,2),
    labour_hourprice   NUMBER(16,4),
    status             INTEGER
);
CREATE TABLE guar_temp_job (
    guar_temp_job_id     INTEGER PRIMARY KEY,
    voucher_id           INTEGER NOT NULL,
    job_item_no          INTEGER,
    claim_type_code      VARCHAR2(10),
    complaintcode        VARCHAR2(10),
    complaintdescription VARCHAR2(2000),
    ows_status_id        INTEGER
);
CREATE TABLE guar_temp_item (
    item_id           INTEGER PRIMARY KEY,
    voucher_id        INTEGER NOT NULL,
    guar_temp_job_id  INTEGER NOT NULL,
    item_no           INTEGER,
    witemtype         INTEGER,
    item_code         VARCHAR2(30),
    description       VARCHAR2(80),
    quantyty          NUMBER(14,3),
    art_unit_id       INTEGER,
    list_price        NUMBER(16,4),
    claim_value       NUMBER(16,4),
    q_multiplayer     NUMBER(8,4),
    memo              VARCHAR2(4000),
    external_invumber VARCHAR2(30),
    ford_return_price NUMBER(16,4),
    technician_id     VARCHAR2(10),
    main_item         VARCHAR2(1),
    condition_code    VARCHAR2(10),
    expensehours      VARCHAR2(1),
    expensedays       VARCHAR2(1),
    modify_date       DATE,
    modify_user       INTEGER
);
CREATE TABLE ows_pseudo_code (
    id          INTEGER PRIMARY KEY,
    part_number VARCHAR2(30) NOT NULL,
    art_name    VARCHAR2(60) NOT NULL,
    unit_id     INTEGER,
    brand_id    INTEGER NOT NULL DEFAULT 0
);

-- A Ford warranty request of the Focus BRL-104: a leaking water pump, with its part,
-- the labour and the pseudo code of the coolant.
INSERT INTO guar_temp VALUES (9601, 1, 'H1234', 'GAR-2026-0017', '2026-12-09 10:00:00', NULL, 'BRL-104',
                              'WF0DXXGCBD7654321', NULL, NULL, '2026-12-08 08:30:00', NULL, 'FT01', 61250, 61262,
                              NULL, NULL, 1, 10, 18500, 0);
INSERT INTO guar_temp_job VALUES (9601, 9601, 1, 'W', '21A000', 'Hűtőfolyadék szivárog a vízpumpánál', NULL);
INSERT INTO guar_temp_item VALUES (9601, 9601, 9601, 1, 1, '1847562', 'Vízpumpa', 1, 1, 42000, 46200, 1, NULL,
                                   NULL, NULL, NULL, 'y', '41', NULL, NULL, '2026-12-09 11:00:00', 2);
INSERT INTO guar_temp_item VALUES (9602, 9601, 9601, 2, 2, '1250001', 'Vízpumpa csere', 1.8, 2, 18500, 33300, 1,
                                   NULL, NULL, NULL, 'FT22', NULL, NULL, NULL, NULL, '2026-12-09 11:00:00', 2);
INSERT INTO ows_pseudo_code VALUES (9601, 'PSFOLY01', 'Hűtőfolyadék (pseudo)', 2, 0);
INSERT INTO ows_pseudo_code VALUES (9602, 'PSKOLCS1', 'Kölcsönautó nap', NULL, 0);
INSERT INTO ows_pseudo_code VALUES (9603, 'PSAPROANYAG', 'Apróanyag', 1, 0);
-- A code of a make other than Ford's list.
INSERT INTO ows_pseudo_code VALUES (9604, 'PSALT01', 'Általános segédanyag', 1, 1);
INSERT INTO guar_temp_item VALUES (9603, 9601, 9601, 3, 3, 'PSFOLY01', 'Hűtőfolyadék (pseudo)', 2, 2, 2100, 4200, 1,
                                   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '2026-12-09 11:00:00', 2);
INSERT INTO code_list VALUES ('ows_concern', 1, '21A000', 'Hűtőrendszer szivárgás', NULL);

-- The workshop's codes in the warranty system: technicians' codes per make and the
-- warranty labour codes of labour (LON) codes.
CREATE TABLE ows_worker_code (
    worker_id INTEGER NOT NULL,
    brand     VARCHAR2(40) NOT NULL,
    code      VARCHAR2(10) NOT NULL
);
INSERT INTO ows_worker_code VALUES (2, 'FORD', 'FT22');
CREATE TABLE ows_lon_code (
    lon      VARCHAR2(30) NOT NULL,
    gwe_code VARCHAR2(30) NOT NULL
);

-- The item types of warranty requests: 1 part, 2 labour, 7 hire car, 8 a note.
UPDATE code_list SET description = 'Alkatrész' WHERE list_name = 'workitem_type' AND item_id = 1;
UPDATE code_list SET description = 'Munkadíj' WHERE list_name = 'workitem_type' AND item_id = 2;
INSERT INTO code_list VALUES ('workitem_type', 7, 'BERA', 'Bérautó', NULL);
INSERT INTO code_list VALUES ('workitem_type', 8, 'MEGJ', 'Megjegyzés', NULL);
INSERT INTO code_list VALUES ('ows_condition', 1, '41', 'Szivárgás', NULL);
INSERT INTO code_list VALUES ('ows_condition', 2, '42', 'Zaj', NULL);

-- The units the item types take: parts by the piece, hire cars by the day.
INSERT INTO art_unit VALUES (9601, 'NAP');
INSERT INTO params_name VALUES ('ART_UNIT', 1, 9601, NULL, 'nap', NULL);
INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (97311, 100, 'def_part_unit', 'N', NULL, 1, NULL, 'Alkatrész alapértelmezett mennyiségi egysége'),
    (97312, 100, 'def_hirecar_unit', 'N', NULL, 9601, NULL, 'Bérautó alapértelmezett mennyiségi egysége');
