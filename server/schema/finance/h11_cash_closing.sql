-- Cash desk closings: the notes and coins a closing counts (cimlet_torzs; the counted
-- pieces of a closing stay in cimlet, now with the denomination they count), and the
-- closing right of the cashier. A desk's first closing starts from its opening amount.

CREATE TABLE cimlet_torzs (
    id     INTEGER PRIMARY KEY,
    nev    VARCHAR2(40) NOT NULL,
    osszeg NUMBER(16,2) NOT NULL
);
INSERT INTO cimlet_torzs (id, nev, osszeg) VALUES
    (30001, '20 000 Ft', 20000), (30002, '10 000 Ft', 10000), (30003, '5 000 Ft', 5000), (30004, '2 000 Ft', 2000),
    (30005, '1 000 Ft', 1000), (30006, '500 Ft', 500), (30007, '200 Ft', 200), (30008, '100 Ft', 100),
    (30009, '50 Ft', 50), (30010, '20 Ft', 20), (30011, '10 Ft', 10), (30012, '5 Ft', 5),
    (30013, '2 Ft (régi)', 2), (30014, '1 Ft (régi)', 1), (30015, '50 fillér', 0.5), (30016, '1 cent', 0.01);
ALTER TABLE cimlet ADD COLUMN ct_id INTEGER;
ALTER TABLE cimlet ADD COLUMN kezelo INTEGER;
INSERT INTO qiro_sequences (name, value) VALUES ('NY_ZARO_REK_SEQ', 100000);
INSERT INTO qiro_sequences (name, value) VALUES ('CIMLET_SEQ', 100000);

-- The cashier keeps the desks' opening amounts; so does the administrator.
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000030001', 'penzt_torzs_karb');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'penzt_torzs_karb');
