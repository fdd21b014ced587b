-- The server's data synchronisation: the destinations changed records go to, the data
-- types collected, which type goes where, and the packages waiting for sending or sent.
-- The reference server opens no connection: a host "answers" when the allow list holds it.
-- Booking mode keeps destinations and types of its own (booking 'y').
CREATE TABLE sync_dest (
    id          INTEGER PRIMARY KEY,
    description VARCHAR2(100),
    host        VARCHAR2(200),
    customid    VARCHAR2(40),
    enabled     VARCHAR2(1) NOT NULL DEFAULT 'y',
    to_booking  VARCHAR2(1) NOT NULL DEFAULT 'n',
    booking     VARCHAR2(1) NOT NULL DEFAULT 'n'
);
CREATE TABLE sync_datatype (
    id      INTEGER PRIMARY KEY,
    name    VARCHAR2(60) NOT NULL,
    enabled VARCHAR2(1) NOT NULL DEFAULT 'y',
    booking VARCHAR2(1) NOT NULL DEFAULT 'n'
);
CREATE TABLE sync_dest_link (
    destid     INTEGER NOT NULL,
    datatypeid INTEGER NOT NULL,
    enabled    VARCHAR2(1) NOT NULL DEFAULT 'y',
    PRIMARY KEY (destid, datatypeid)
);
CREATE TABLE sync_package (
    id            INTEGER PRIMARY KEY,
    self_sitecode VARCHAR2(10) NOT NULL,
    datatype_id   INTEGER NOT NULL,
    ident         VARCHAR2(60) NOT NULL,
    creationdate  DATE NOT NULL,
    destid        INTEGER NOT NULL,
    rec_state     VARCHAR2(1) NOT NULL DEFAULT 'n',
    send_state    VARCHAR2(1) NOT NULL DEFAULT 'n',
    lasterror     VARCHAR2(4000),
    booking       VARCHAR2(1) NOT NULL DEFAULT 'n'
);
CREATE TABLE sync_host_allow (
    host VARCHAR2(200) PRIMARY KEY COLLATE NOCASE
);
CREATE TABLE sync_run (
    run_id   INTEGER PRIMARY KEY,
    booking  VARCHAR2(1) NOT NULL,
    user_id  INTEGER NOT NULL,
    run_date DATE NOT NULL,
    packages INTEGER NOT NULL
);

INSERT INTO installed_interface (name, method) VALUES ('ZSyncInterface', '');

INSERT INTO sync_host_allow (host) VALUES ('gyor.demo.example'), ('webshop.demo.example'), ('konyveles.demo.example');

INSERT INTO sync_dest (id, description, host, customid, enabled, to_booking, booking) VALUES
    (37501, 'Győri telephely', 'gyor.demo.example', 'GY', 'y', 'n', 'n'),
    (37502, 'Webáruház', 'webshop.demo.example', 'WEB', 'y', 'n', 'n'),
    (37503, 'Régi kereskedői portál', 'portal.regi.example', 'PORT', 'n', 'n', 'n'),
    (37511, 'Könyvelőiroda', 'konyveles.demo.example', 'KONY', 'y', 'y', 'y');
INSERT INTO sync_datatype (id, name, enabled, booking) VALUES
    (37521, 'Ügyfél', 'y', 'n'),
    (37522, 'Cikk', 'y', 'n'),
    (37523, 'Gépjármű', 'n', 'n'),
    (37524, 'Munkalap', 'y', 'n'),
    (37531, 'Vevőszámla', 'y', 'y'),
    (37532, 'Pénztárbizonylat', 'y', 'y');
INSERT INTO sync_dest_link (destid, datatypeid, enabled) VALUES
    (37501, 37521, 'y'), (37501, 37522, 'y'), (37501, 37524, 'y'),
    (37502, 37522, 'y'), (37503, 37521, 'n'),
    (37511, 37531, 'y'), (37511, 37532, 'y');
INSERT INTO sync_package (id, self_sitecode, datatype_id, ident, creationdate, destid, rec_state, send_state,
                          lasterror, booking) VALUES
    (37541, '001', 37521, 'KOVACS-JANOS-1024', datetime('now', 'start of day', '-1 days', '+9 hours'), 37501, 's', 's', NULL, 'n'),
    (37542, '001', 37522, '1K0615301AA', datetime('now', 'start of day', '-1 days', '+10 hours'), 37502, 's', 'f',
     'A webáruház nem válaszolt (időtúllépés).', 'n'),
    (37543, '001', 37524, 'MUNK-2024-000318', datetime('now', 'start of day', '+8 hours'), 37501, 'n', 'n', NULL, 'n'),
    (37544, '002', 37521, 'NAGY-EVA-2210', datetime('now', 'start of day', '+8 hours'), 37501, 'f', 'n',
     'Hiányzó irányítószám az ügyfél címében.', 'n'),
    (37545, '001', 37531, 'SZLA-BP-000412', datetime('now', 'start of day', '+7 hours'), 37511, 'n', 'n', NULL, 'y');

-- Seeing the send queue; the destinations and deleting packages stay with support level 1.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('sync_select', 'Szinkronizációs csomagok megtekintése');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'sync_select');
