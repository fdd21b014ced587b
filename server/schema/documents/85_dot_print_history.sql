-- Office templates: the template groups the maintenance offers, the rights to see and
-- edit templates, the demo coupon template, and the print history's snapshots (the
-- site, users and partners of a print as they stood when it was printed) and the
-- coupon rows of a coupon print. The demo templates' files are written into the file
-- store by the server.

INSERT INTO dot_type VALUES (3, 'Eszköz kölcsönzési szerződés'), (4, 'Tárgyalási napló'), (5, 'Tesztvezetés'),
                            (7, 'Szállítási sérülés'), (11, 'Kupon'), (12, 'Gumitárolás');

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('func_print_templates_view', 'Nyomtatási sablonok megtekintése'),
    ('func_print_templates_edit', 'Nyomtatási sablonok szerkesztése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'func_print_templates_view'), (1, 'func_print_templates_edit'),
    (2, 'func_print_templates_view'), (2, 'func_print_templates_edit'),
    (3, 'func_print_templates_view');

INSERT INTO dot VALUES (5, 'kupon_ertesito', 1, 1, 2, 11, NULL, 'A1B2C3D4E5F60718293A4B5C6D7E8F90',
                        'kupon_ertesito.ott', 'y', NULL, NULL, 'y', 2, '2026-04-02 14:15:00');
INSERT INTO dot VALUES (6, 'kolcsonauto_szerzodes', 1, 1, 2, 10, NULL, NULL,
                        'kolcsonauto_szerzodes.ott', NULL, NULL, NULL, 'y', 1, '2025-11-20 08:45:00');
INSERT INTO params_name VALUES ('DOT', 1, 5, NULL, 'Kupon értesítő', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 6, NULL, 'Kölcsönautó szerződés', NULL);

INSERT INTO qiro_sequences (name, value) VALUES ('DOT_PRINT_HIST_SEQ', 1000);

CREATE TABLE dot_print_snapshot (
    print_hist_id INTEGER NOT NULL,
    role          INTEGER NOT NULL,
    kind          VARCHAR2(20) NOT NULL,
    data          CLOB,
    PRIMARY KEY (print_hist_id, role, kind)
);
INSERT INTO dot_print_snapshot VALUES (1, 10, 'site',
    '{"name":"Demo Autóház Kft.","postcode":"1111","city":"Budapest","address":"Fő utca 1.","phone":"+36 1 555 0100","email":"info@demo.example","tax_number":"12345678-2-41","eu_tax_number":"HU12345678"}');
INSERT INTO dot_print_snapshot VALUES (1, 14, 'user', '{"name":"Kiss Anna","email":"kiss.anna@demo.example"}');
INSERT INTO dot_print_snapshot VALUES (1, 28, 'customer',
    '{"id":1,"name":"Kovács János","postcode":"1117","city":"Budapest","address":"Irinyi József utca 4.","birth_place":"Szeged","birth_date":"1978-05-14 00:00:00","mother_name":"Tóth Mária","current_date":"2026-03-10 11:20:00","current_time":"2026-03-10 11:20:00"}');

CREATE TABLE coupon_print (
    print_id       INTEGER NOT NULL,
    coupon_id      INTEGER NOT NULL,
    serial_number  VARCHAR2(30),
    validity_date  DATE,
    description    VARCHAR2(200),
    amount_netto   NUMBER(14,2),
    amount_brutto  NUMBER(14,2),
    release_date   DATE,
    release_memo   VARCHAR2(2000),
    apply_date     DATE,
    apply_memo     VARCHAR2(2000),
    dot_guid       VARCHAR2(40),
    dot_name       VARCHAR2(255),
    dot_code       VARCHAR2(60),
    print_date     DATE,
    print_usr_name VARCHAR2(100)
);

-- New-vehicle sales templates of the demo makes (the maintenance opens on this group).
INSERT INTO dot VALUES (7, 'uj_auto_adasveteli', 1, 1, 2, 1, 1, 'B2C3D4E5F60718293A4B5C6D7E8F9011',
                        'uj_auto_adasveteli_ford.ott', 'y', NULL, 'y', 'y', 1, '2026-01-20 09:00:00');
INSERT INTO dot VALUES (8, 'uj_auto_adasveteli', 1, 1, 2, 1, 2, 'C3D4E5F60718293A4B5C6D7E8F901122',
                        'uj_auto_adasveteli_kia.ott', 'y', NULL, 'y', 'y', 1, '2026-01-20 09:10:00');
INSERT INTO dot VALUES (9, 'atadas_atveteli_jegyzokonyv', 1, 1, 2, 1, 1, 'D4E5F60718293A4B5C6D7E8F90112233',
                        'atadas_atveteli_jegyzokonyv.ott', 'y', NULL, NULL, 'y', 2, '2026-02-11 13:40:00');
INSERT INTO params_name VALUES ('DOT', 1, 7, NULL, 'Új autó adásvételi szerződés (Ford)', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 8, NULL, 'Új autó adásvételi szerződés (Kia)', NULL);
INSERT INTO params_name VALUES ('DOT', 1, 9, NULL, 'Átadás-átvételi jegyzőkönyv', NULL);
