-- The workshop's and the parts counter's small code tables as their registers keep them:
-- buyer order types with their surcharge per brand, job types with their deadline and
-- overhead-material settings and the job types each brand shows, work-order check-list
-- names and the reasons for deferring work. They start from the lists the other windows
-- read (code_list), and what the registers write goes back into those lists.
CREATE TABLE order_type (
    order_type_id INTEGER PRIMARY KEY,
    brand_id      INTEGER,
    description   VARCHAR2(40) NOT NULL,
    add_charge    NUMBER(7,2),
    system_type   VARCHAR2(10),
    deleted       VARCHAR2(1)
);
INSERT INTO order_type (order_type_id, brand_id, description, add_charge, system_type, deleted)
SELECT item_id, 1, description, 0, CASE WHEN item_id = 1 THEN 'NORMAL' END, deleted FROM code_list
WHERE list_name = 'buyer_order_type';
UPDATE order_type SET add_charge = 5 WHERE order_type_id = 16;

CREATE TABLE job_type (
    job_type_id     INTEGER PRIMARY KEY,
    job_type_name   VARCHAR2(60) NOT NULL,
    worktype_id     INTEGER NOT NULL DEFAULT 1,
    rezsi_s         NUMBER(7,2) DEFAULT -1,
    deadline_days   INTEGER DEFAULT 0,
    deadline_hours  NUMBER,
    deadline_manual VARCHAR2(1)
);
INSERT INTO code_list VALUES ('job_type', 3, 'GY', 'Gyorsszerviz', NULL);
INSERT INTO job_type (job_type_id, job_type_name)
SELECT item_id, description FROM code_list WHERE list_name = 'job_type';
UPDATE job_type SET rezsi_s = 3, deadline_days = 1, deadline_hours = 0.6666666667, deadline_manual = 'y'
WHERE job_type_id = 1;
UPDATE job_type SET rezsi_s = 2.5, deadline_hours = 0.5, deadline_manual = 'y' WHERE job_type_id = 3;
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'JOB_TYPE', 1, item_id, description FROM code_list WHERE list_name = 'job_type';

-- The job types a brand's workshop screens offer, in their order (brand 0: without a brand).
CREATE TABLE job_type_brand (
    brand_id    INTEGER NOT NULL,
    job_type_id INTEGER NOT NULL,
    item_index  INTEGER NOT NULL,
    PRIMARY KEY (brand_id, job_type_id)
);
INSERT INTO job_type_brand VALUES (1, 1, 0), (1, 3, 1);

CREATE TABLE wkf_checklist_names (
    id          INTEGER PRIMARY KEY,
    description VARCHAR2(40) NOT NULL,
    deleted     VARCHAR2(1)
);
INSERT INTO wkf_checklist_names (id, description, deleted)
SELECT item_id, description, deleted FROM code_list WHERE list_name = 'wkf_checklist_names';

CREATE TABLE deferred_reason (
    deferred_reason_id INTEGER PRIMARY KEY,
    description        VARCHAR2(50),
    memo               VARCHAR2(400),
    deleted            VARCHAR2(1)
);
INSERT INTO deferred_reason (deferred_reason_id, description, deleted)
SELECT item_id, description, deleted FROM code_list WHERE list_name = 'deferred_reasons';
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'DEFERRED_REASON', 1, item_id, description FROM code_list WHERE list_name = 'deferred_reasons';

-- What the registers write reaches the lists the other windows read.
CREATE TRIGGER order_type_to_list AFTER INSERT ON order_type BEGIN
    INSERT OR IGNORE INTO code_list (list_name, item_id, description) VALUES ('buyer_order_type', NEW.order_type_id, NEW.description);
    UPDATE code_list SET description = NEW.description, deleted = NEW.deleted
    WHERE list_name = 'buyer_order_type' AND item_id = NEW.order_type_id;
END;
CREATE TRIGGER order_type_change_to_list AFTER UPDATE ON order_type BEGIN
    UPDATE code_list SET description = NEW.description, deleted = NEW.deleted
    WHERE list_name = 'buyer_order_type' AND item_id = NEW.order_type_id;
END;
CREATE TRIGGER checklist_name_to_list AFTER INSERT ON wkf_checklist_names BEGIN
    INSERT OR IGNORE INTO code_list (list_name, item_id, description) VALUES ('wkf_checklist_names', NEW.id, NEW.description);
    UPDATE code_list SET description = NEW.description, deleted = NEW.deleted
    WHERE list_name = 'wkf_checklist_names' AND item_id = NEW.id;
END;
CREATE TRIGGER checklist_name_change_to_list AFTER UPDATE ON wkf_checklist_names BEGIN
    UPDATE code_list SET description = NEW.description, deleted = NEW.deleted
    WHERE list_name = 'wkf_checklist_names' AND item_id = NEW.id;
END;
INSERT INTO wkf_checklist_names (id, description) VALUES (3, 'Forgalmi engedély'), (4, 'Szervizkönyv'),
    (5, 'Cserélt alkatrészek visszaadása'), (6, 'Csereautó'), (7, 'Házhozszállítás');
