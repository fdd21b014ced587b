-- The histories of the worker records: every stored version of a worker (written by
-- the triggers below, whoever changes the record) and the merges of workers.

CREATE TABLE cus_link_history (
    id                       INTEGER PRIMARY KEY AUTOINCREMENT,
    cus_link_id              INTEGER NOT NULL,
    record_modify_date       DATE,
    record_modify_user_name  VARCHAR2(100),
    record_modify_site_code  VARCHAR2(10),
    record_create_date       DATE,
    record_create_user_name  VARCHAR2(100),
    record_create_site_code  VARCHAR2(10),
    merged                   VARCHAR2(1),
    merged_date              DATE,
    title_id                 INTEGER,
    name                     VARCHAR2(100),
    postcode                 VARCHAR2(10),
    city                     VARCHAR2(50),
    address                  VARCHAR2(100),
    phone                    VARCHAR2(100),
    mobile                   VARCHAR2(100),
    fax                      VARCHAR2(100),
    email                    VARCHAR2(200),
    position                 VARCHAR2(50),
    bertype                  INTEGER,
    hourber                  NUMBER(12,2),
    teljber                  NUMBER(12,2),
    min_margin               NUMBER(6,2),
    max_deadline             INTEGER,
    max_discount             NUMBER(6,2),
    serial_cardcode          VARCHAR2(40),
    begin_state              DATE,
    end_state                DATE,
    enabled                  VARCHAR2(1),
    deleted                  VARCHAR2(1),
    person_number            VARCHAR2(40)
);

CREATE TRIGGER cus_link_history_ins AFTER INSERT ON cus_link
BEGIN
    INSERT INTO cus_link_history (cus_link_id, record_modify_date, record_modify_user_name, record_modify_site_code,
        record_create_date, record_create_user_name, record_create_site_code, title_id, name, postcode, city, address,
        phone, mobile, fax, email, position, bertype, hourber, teljber, min_margin, max_deadline, max_discount,
        serial_cardcode, begin_state, end_state, enabled, deleted, person_number)
    VALUES (NEW.cus_link_id, NEW.record_modify_date, NEW.record_modify_user_name, NEW.record_modify_site_code,
        NEW.record_modify_date, NEW.record_modify_user_name, NEW.record_modify_site_code, NEW.cus_title_id,
        NEW.cus_link_name, NEW.cus_link_postcode, NEW.cus_link_city, NEW.cus_link_address, NEW.phone, NEW.pmobil,
        NEW.pfax, NEW.e_mail, NEW.position, NEW.bertype, NEW.hourber, NEW.teljber, NEW.min_margin, NEW.max_deadline,
        NEW.max_discount, NEW.serial_cardcode, NEW.begin_state, NEW.end_state, NEW.enabled, NEW.deleted,
        NEW.person_number);
END;

CREATE TRIGGER cus_link_history_upd AFTER UPDATE ON cus_link
BEGIN
    INSERT INTO cus_link_history (cus_link_id, record_modify_date, record_modify_user_name, record_modify_site_code,
        record_create_date, record_create_user_name, record_create_site_code, title_id, name, postcode, city, address,
        phone, mobile, fax, email, position, bertype, hourber, teljber, min_margin, max_deadline, max_discount,
        serial_cardcode, begin_state, end_state, enabled, deleted, person_number)
    SELECT NEW.cus_link_id, NEW.record_modify_date, NEW.record_modify_user_name, NEW.record_modify_site_code,
        h.record_create_date, h.record_create_user_name, h.record_create_site_code, NEW.cus_title_id,
        NEW.cus_link_name, NEW.cus_link_postcode, NEW.cus_link_city, NEW.cus_link_address, NEW.phone, NEW.pmobil,
        NEW.pfax, NEW.e_mail, NEW.position, NEW.bertype, NEW.hourber, NEW.teljber, NEW.min_margin, NEW.max_deadline,
        NEW.max_discount, NEW.serial_cardcode, NEW.begin_state, NEW.end_state, NEW.enabled, NEW.deleted,
        NEW.person_number
    FROM (SELECT NULL AS dummy) d
    LEFT JOIN (SELECT record_create_date, record_create_user_name, record_create_site_code FROM cus_link_history
               WHERE cus_link_id = NEW.cus_link_id ORDER BY id LIMIT 1) h ON 1 = 1;
END;

-- The merges: which worker went (old) into which (new).
CREATE TABLE cus_link_concatenate (
    new_usr_id              INTEGER NOT NULL,
    old_usr_id              INTEGER NOT NULL,
    new_usr_name            VARCHAR2(100),
    old_usr_name            VARCHAR2(100),
    record_create_date      DATE NOT NULL,
    record_create_user_name VARCHAR2(100),
    record_create_site_code VARCHAR2(10)
);
INSERT INTO cus_link_concatenate (new_usr_id, old_usr_id, new_usr_name, old_usr_name, record_create_date,
                                  record_create_user_name, record_create_site_code)
    SELECT c.new_id, c.old_id, n.cus_link_name, c.old_name, c.merge_date, u.displayname, NULL
    FROM cus_link_concatenation c LEFT JOIN cus_link n ON n.cus_link_id = c.new_id
         LEFT JOIN users u ON u.user_id = c.user_id;
DROP TABLE cus_link_concatenation;

-- The demo's first versions of its workers.
INSERT INTO cus_link_history (cus_link_id, record_modify_date, record_modify_user_name, record_create_date,
                              record_create_user_name, name, postcode, city, address, phone, mobile, email, position,
                              bertype, hourber, max_discount, min_margin, serial_cardcode, begin_state, end_state,
                              enabled, deleted)
    SELECT cus_link_id, begin_state, 'Administrator', begin_state, 'Administrator', cus_link_name, cus_link_postcode,
           cus_link_city, cus_link_address, phone, pmobil, e_mail, position, bertype, hourber, max_discount, min_margin,
           serial_cardcode, begin_state, end_state, enabled, deleted
    FROM cus_link WHERE cus_id = 1;
