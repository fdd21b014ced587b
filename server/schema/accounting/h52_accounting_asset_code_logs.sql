-- The change logs of the asset groups and the asset movement kinds: each row as it stood
-- after the change, its operation ("I" new, "U" changed or deleted), the time and the
-- accounting user.
CREATE TABLE targyi_eszk_csop_log (
    id          INTEGER PRIMARY KEY,
    eid         INTEGER NOT NULL,
    megnev      VARCHAR2(60),
    tfokonyv    VARCHAR2(20),
    kfokonyv    VARCHAR2(20),
    tecsfokonyv VARCHAR2(20),
    kecsfokonyv VARCHAR2(20),
    prefix      VARCHAR2(5),
    status      VARCHAR2(1),
    muvelet     VARCHAR2(1) NOT NULL,
    datetime    DATE NOT NULL,
    k_ugyi_id   INTEGER
);
CREATE INDEX targyi_eszk_csop_log_eid ON targyi_eszk_csop_log (eid);

CREATE TABLE targyi_mozg_log (
    id              INTEGER PRIMARY KEY,
    eid             INTEGER NOT NULL,
    kod             VARCHAR2(10),
    megnev          VARCHAR2(60),
    brutto          VARCHAR2(1),
    netto           VARCHAR2(1),
    tnetto          VARCHAR2(1),
    evesertekcsokk  VARCHAR2(1),
    halmertekcsokk  VARCHAR2(1),
    tevesertekcsokk VARCHAR2(1),
    thalmertekcsokk VARCHAR2(1),
    ecs_szamitas    VARCHAR2(1),
    status          VARCHAR2(1),
    muvelet         VARCHAR2(1) NOT NULL,
    datetime        DATE NOT NULL,
    k_ugyi_id       INTEGER
);
CREATE INDEX targyi_mozg_log_eid ON targyi_mozg_log (eid);

INSERT INTO qiro_sequences (name, value) VALUES ('TARGYI_ESZK_CSOP_LOG_SEQ', 33600), ('TARGYI_MOZG_LOG_SEQ', 33600);

-- The demo groups and the value increase as they were entered.
INSERT INTO targyi_eszk_csop_log (id, eid, megnev, tfokonyv, kfokonyv, tecsfokonyv, kecsfokonyv, prefix, status,
                                  muvelet, datetime, k_ugyi_id)
    SELECT id, id, megnev, tfokonyv, kfokonyv, tecsfokonyv, kecsfokonyv, prefix, 'E', 'I',
           '2025-01-02 09:00:00', NULL FROM targyi_eszk_csop WHERE id BETWEEN 33501 AND 33503;
INSERT INTO targyi_mozg_log (id, eid, kod, megnev, brutto, netto, tnetto, evesertekcsokk, halmertekcsokk,
                             tevesertekcsokk, thalmertekcsokk, ecs_szamitas, status, muvelet, datetime, k_ugyi_id)
    SELECT 33500 + id, id, kod, megnev, brutto, netto, tnetto, evesertekcsokk, halmertekcsokk, tevesertekcsokk,
           thalmertekcsokk, ecs_szamitas, 'E', 'I', '2025-01-02 09:00:00', NULL FROM targyi_mozg WHERE id <= 8;
