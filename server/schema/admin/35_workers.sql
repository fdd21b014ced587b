-- Workers and users: every person of the dealership is a cus_link row of the own
-- company (customer 1, "dolg_cus" of the start-up data); a program user is a worker
-- whose id also names a users row (users.user_id = cus_link.cus_link_id). New workers
-- take their ids from USERS_SEQ, so that an account made for them later keeps the id.
-- (cus_link.usr_id keeps meaning the user a customer's contact stands for.)

ALTER TABLE cus_link ADD COLUMN cus_link_name VARCHAR2(100);
-- The name as the server's hungstr() gives it (upper case, no accents): searches and
-- the duplicate check compare this.
ALTER TABLE cus_link ADD COLUMN nls_name VARCHAR2(100);
ALTER TABLE cus_link ADD COLUMN cus_link_guid VARCHAR2(40);
ALTER TABLE cus_link ADD COLUMN cus_title_id INTEGER;
ALTER TABLE cus_link ADD COLUMN position VARCHAR2(50);
ALTER TABLE cus_link ADD COLUMN cus_link_postcode VARCHAR2(10);
ALTER TABLE cus_link ADD COLUMN cus_link_city VARCHAR2(50);
ALTER TABLE cus_link ADD COLUMN cus_link_address VARCHAR2(100);
ALTER TABLE cus_link ADD COLUMN phone VARCHAR2(100);
ALTER TABLE cus_link ADD COLUMN pmobil VARCHAR2(100);
ALTER TABLE cus_link ADD COLUMN pfax VARCHAR2(100);
ALTER TABLE cus_link ADD COLUMN e_mail VARCHAR2(200);
ALTER TABLE cus_link ADD COLUMN enabled VARCHAR2(1);
ALTER TABLE cus_link ADD COLUMN begin_state DATE;
ALTER TABLE cus_link ADD COLUMN end_state DATE;
ALTER TABLE cus_link ADD COLUMN signature_id INTEGER;
ALTER TABLE cus_link ADD COLUMN gwe_user_id VARCHAR2(40);
ALTER TABLE cus_link ADD COLUMN serial_cardcode VARCHAR2(40);
ALTER TABLE cus_link ADD COLUMN bertype INTEGER;
ALTER TABLE cus_link ADD COLUMN hourber NUMBER(12,2);
ALTER TABLE cus_link ADD COLUMN teljber NUMBER(12,2);
ALTER TABLE cus_link ADD COLUMN min_margin NUMBER(6,2);
ALTER TABLE cus_link ADD COLUMN max_deadline INTEGER;
ALTER TABLE cus_link ADD COLUMN max_discount NUMBER(6,2);
ALTER TABLE cus_link ADD COLUMN person_number VARCHAR2(40);
ALTER TABLE cus_link ADD COLUMN subcontractor VARCHAR2(1);
ALTER TABLE cus_link ADD COLUMN record_modify_user_name VARCHAR2(100);
ALTER TABLE cus_link ADD COLUMN record_modify_date DATE;
ALTER TABLE cus_link ADD COLUMN record_modify_site_code VARCHAR2(10);

UPDATE cus_link SET cus_link_name = 'Fekete Gábor', nls_name = 'FEKETE GABOR' WHERE cus_link_id = 11;
UPDATE cus_link SET cus_link_name = 'Szűcs Erika', nls_name = 'SZUCS ERIKA' WHERE cus_link_id = 12;
UPDATE cus_link SET cus_link_name = 'Molnár Tamás', nls_name = 'MOLNAR TAMAS' WHERE cus_link_id = 13;

INSERT INTO cus_link (cus_link_id, cus_id, usr_id, cus_link_name, nls_name, cus_link_guid, position, cus_link_postcode,
                      cus_link_city, cus_link_address, phone, pmobil, e_mail, enabled, begin_state, serial_cardcode, bertype,
                      hourber, max_discount, min_margin)
VALUES
    (1, 1, NULL, 'Rendszergazda', 'RENDSZERGAZDA', '6f1f0c2a-0000-4000-8000-000000000001', 'Rendszergazda', '1117',
     'Budapest', 'Október huszonharmadika u. 8.', '+36 1 555 0100;', NULL, 'admin@example.com', 'y',
     '2019-01-01 00:00:00', NULL, 1, 2500, 100, 0),
    (2, 1, NULL, 'Kiss Anna', 'KISS ANNA', '6f1f0c2a-0000-4000-8000-000000000002', 'Ügyintéző', '1117', 'Budapest',
     'Fehérvári út 12.', '+36 1 555 0101;', '+36 30 555 0101;', 'kissa@demo.example', 'y', '2020-03-01 00:00:00',
     'C0FFEE01', 1, 1800, 10, 5),
    (3, 1, NULL, 'Nagy Béla', 'NAGY BELA', '6f1f0c2a-0000-4000-8000-000000000003', 'Szervizvezető', '9021', 'Győr',
     'Baross Gábor út 5.', '+36 96 555 010;', NULL, 'nagyb@demo.example', 'y', '2018-06-15 00:00:00', NULL, 3,
     2200, 15, 3),
    (4, 1, NULL, 'Tóth Péter', 'TOTH PETER', '6f1f0c2a-0000-4000-8000-000000000004', 'Autószerelő', '9024', 'Győr',
     'Szent Imre út 40.', NULL, '+36 20 555 0104;', NULL, 'y', '2021-09-01 00:00:00', 'C0FFEE04', 2, 0, 0, NULL),
    (5, 1, NULL, 'Varga Zsófia', 'VARGA ZSOFIA', '6f1f0c2a-0000-4000-8000-000000000005', 'Pénztáros', '1117',
     'Budapest', 'Bartók Béla út 77.', '+36 1 555 0105;', NULL, 'vargazs@demo.example', 'y', '2022-01-10 00:00:00',
     NULL, 1, 1600, 0, NULL),
    (6, 1, NULL, 'Szabó István', 'SZABO ISTVAN', '6f1f0c2a-0000-4000-8000-000000000006', 'Autószerelő', '9021',
     'Győr', 'Kossuth Lajos u. 3.', NULL, '+36 70 555 0106;', NULL, 'y', '2017-04-03 00:00:00', NULL, 1, 2000, 0, NULL),
    -- The same mechanic recorded twice (merged in the demo with "Összevezetés").
    (7, 1, NULL, 'Szabó I.', 'SZABO I.', '6f1f0c2a-0000-4000-8000-000000000007', 'Szerelő', '9021', 'Győr',
     'Kossuth L. u. 3.', NULL, NULL, NULL, 'y', NULL, NULL, 1, 0, 0, NULL),
    (8, 1, NULL, 'Horváth László', 'HORVATH LASZLO', '6f1f0c2a-0000-4000-8000-000000000008', 'Raktáros', '1117',
     'Budapest', 'Hamzsabégi út 21.', NULL, NULL, NULL, NULL, '2016-02-01 00:00:00', NULL, 1, 1700, 0, NULL);
UPDATE cus_link SET deleted = 'y', end_state = '2023-12-31 00:00:00' WHERE cus_link_id = 8;

-- Quick-login accounts: a short code with an account of its own that stands for a real
-- user. They are never listed among the workers.
CREATE TABLE quick_user (
    usr_id       INTEGER NOT NULL,
    quick_usr_id INTEGER NOT NULL,
    deleted      VARCHAR2(1)
);
INSERT INTO cus_link (cus_link_id, cus_id, usr_id, cus_link_name, nls_name, enabled)
VALUES (90, 1, NULL, 'KS', 'KS', 'y');
INSERT INTO quick_user VALUES (2, 90, NULL);

-- Superiors: cus_link_1 is the superior of cus_link_2.
CREATE TABLE cus_link_tree (
    cus_link_1 INTEGER NOT NULL,
    cus_link_2 INTEGER NOT NULL,
    priority   INTEGER,
    deleted    VARCHAR2(1)
);
INSERT INTO cus_link_tree VALUES (3, 4, 1, NULL);
INSERT INTO cus_link_tree VALUES (3, 6, 2, NULL);

-- Worker groups are the customer types with the standard flag 'D'; their number code
-- is custype_code.
ALTER TABLE custype ADD COLUMN standard_flag VARCHAR2(1);
INSERT INTO custype (custype_id, code, description, deleted, custype_code, standard_flag) VALUES
    (20, 'SZER', 'Szerelők', NULL, 3, 'D'),
    (21, 'UGYI', 'Ügyintézők', NULL, 5, 'D'),
    (22, 'VEZ', 'Vezetők', NULL, 7, 'D'),
    (23, 'KULS', 'Külső dolgozók', NULL, 190, 'D');
INSERT INTO custype_link VALUES (10, 4, 20, NULL);
INSERT INTO custype_link VALUES (11, 6, 20, NULL);
INSERT INTO custype_link VALUES (12, 2, 21, NULL);
INSERT INTO custype_link VALUES (13, 5, 21, NULL);
INSERT INTO custype_link VALUES (14, 3, 22, NULL);
INSERT INTO custype_link VALUES (15, 7, 20, NULL);

-- Merges of workers: which record went into which, when and by whom.
CREATE TABLE cus_link_concatenation (
    old_id     INTEGER NOT NULL,
    new_id     INTEGER NOT NULL,
    old_name   VARCHAR2(100),
    user_id    INTEGER,
    merge_date DATE NOT NULL
);

-- The program user's view of the users table (no password column: hashes stay out of
-- client SQL).
CREATE VIEW usr AS
    SELECT user_id AS usr_id, username AS login_name, displayname AS usr_name, email, enabled
    FROM users;

-- The rights of the worker register: editing (employers) and looking (employers_view).
INSERT INTO zsm_function VALUES ('employers', 'Dolgozók / Felhasználók szerkesztése');
INSERT INTO zsm_function VALUES ('employers_view', 'Dolgozók / Felhasználók megtekintése');
INSERT INTO zsm_function VALUES ('employe_discount', 'Dolgozók engedmény limitjei');
INSERT INTO zsm_function VALUES ('rights_view', 'Jogosultságok megtekintése');
INSERT INTO zsm_user_right VALUES (1, 'employers');
INSERT INTO zsm_user_right VALUES (1, 'employe_discount');
INSERT INTO zsm_user_right VALUES (3, 'employers_view');
