-- The accounting users and the kinds of the in/out sides whose texts the posting lists
-- show, such as a posting's debit or credit.

-- The clerks who may log in to accounting keep their login name; the table and its key
-- take the names the accounting statements read, and the earlier name answers as a view.
ALTER TABLE accounting_user RENAME TO k_ugyintezok;
ALTER TABLE k_ugyintezok RENAME COLUMN accounting_user_id TO k_ugyi_id;
ALTER TABLE k_ugyintezok ADD COLUMN k_ugyi_nev VARCHAR2(100);
ALTER TABLE k_ugyintezok ADD COLUMN kapcsolat VARCHAR2(200);
-- 'E' active, 'T' archived.
ALTER TABLE k_ugyintezok ADD COLUMN status VARCHAR2(1) NOT NULL DEFAULT 'E';
CREATE VIEW accounting_user AS SELECT k_ugyi_id accounting_user_id, login_name, deleted FROM k_ugyintezok;
UPDATE k_ugyintezok SET k_ugyi_nev = 'Rendszergazda', kapcsolat = 'admin@example.com' WHERE k_ugyi_id = 1;
UPDATE k_ugyintezok SET k_ugyi_nev = 'Kiss Anna' WHERE k_ugyi_id = 12;
INSERT INTO qiro_sequences (name, value) VALUES ('K_UGYINTEZOK_SEQ', 100000);

CREATE TABLE k_beki_tipus (
    id    VARCHAR2(10) PRIMARY KEY,
    f_rov VARCHAR2(10),
    f_nev VARCHAR2(60)
);
INSERT INTO k_beki_tipus (id, f_rov, f_nev) VALUES
    ('T', 'T', 'Tartozik'),
    ('K', 'K', 'Követel'),
    ('B', 'Be', 'Bevétel'),
    ('KI', 'Ki', 'Kiadás');
