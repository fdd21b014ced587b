-- The change logs of the cost-centre, cash-desk and bank-account registers: the row's
-- values after each insert ('I') or update ('U'), when and by which accounting user.
CREATE TABLE k_ktghely_log (
    id        INTEGER PRIMARY KEY,
    k_ktg_id  VARCHAR2(12) NOT NULL,
    megnev    VARCHAR2(60),
    rovidnev  VARCHAR2(20),
    status    VARCHAR2(1),
    muvelet   VARCHAR2(1) NOT NULL,
    datetime  DATE NOT NULL,
    k_ugyi_id INTEGER
);
CREATE INDEX k_ktghely_log_id ON k_ktghely_log (k_ktg_id);
INSERT INTO qiro_sequences (name, value) VALUES ('K_KTGHELY_LOG_SEQ', 100000);

CREATE TABLE k_ptar_log (
    id        INTEGER PRIMARY KEY,
    k_ptar_id INTEGER NOT NULL,
    ptar_nev  VARCHAR2(40),
    fkvszam   VARCHAR2(12),
    status    VARCHAR2(1),
    muvelet   VARCHAR2(1) NOT NULL,
    datetime  DATE NOT NULL,
    k_ugyi_id INTEGER
);
CREATE INDEX k_ptar_log_id ON k_ptar_log (k_ptar_id);
INSERT INTO qiro_sequences (name, value) VALUES ('K_PTAR_LOG_SEQ', 100000);

CREATE TABLE k_bank_log (
    id          INTEGER PRIMARY KEY,
    k_bank_id   INTEGER NOT NULL,
    bank_nev    VARCHAR2(40),
    bank_vezeto VARCHAR2(40),
    fkvszam     VARCHAR2(12),
    teljes_szam VARCHAR2(26),
    status      VARCHAR2(1),
    muvelet     VARCHAR2(1) NOT NULL,
    datetime    DATE NOT NULL,
    k_ugyi_id   INTEGER
);
CREATE INDEX k_bank_log_id ON k_bank_log (k_bank_id);
INSERT INTO qiro_sequences (name, value) VALUES ('K_BANK_LOG_SEQ', 100000);

-- The demo's first entries: the registers as they were set up at the start of the year.
INSERT INTO k_ktghely_log (id, k_ktg_id, megnev, rovidnev, status, muvelet, datetime, k_ugyi_id)
    SELECT 33100 + rowid, k_ktg_id, k_ktg_megnevezes, k_ktg_rovidnev, status, 'I', '2025-01-02 09:00:00', 12
    FROM k_koltseghely WHERE k_ktg_id IN ('01', '0101', '02');
INSERT INTO k_ptar_log (id, k_ptar_id, ptar_nev, fkvszam, status, muvelet, datetime, k_ugyi_id)
    SELECT 33110 + k_ptar_id, k_ptar_id, k_ptar_nev, k_ptar_fkvszam, status, 'I', '2025-01-02 09:05:00', 12
    FROM k_ptar WHERE k_ptar_id < 10;
INSERT INTO k_bank_log (id, k_bank_id, bank_nev, bank_vezeto, fkvszam, teljes_szam, status, muvelet, datetime,
                        k_ugyi_id)
    SELECT 33120 + k_bank_id, k_bank_id, k_bank_nev, k_bank_vezeto, k_bank_fkvszam, k_bank_teljes_szam, status, 'I',
           '2025-01-02 09:10:00', 12
    FROM k_bank WHERE k_bank_id < 10;
