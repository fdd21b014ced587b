-- Core tables of the reference server: the Oracle dual table, sequences, users, and a
-- small demo table for query tests. Sessions are the server's own (qiro_session, kept
-- by the hashes of their cookies).

CREATE TABLE dual (dummy VARCHAR2(1));
INSERT INTO dual (dummy) VALUES ('X');

-- Stands in for Oracle sequences: seq.NEXTVAL steps a row of this table.
CREATE TABLE qiro_sequences (
    name      VARCHAR2(128) PRIMARY KEY,
    value     INTEGER NOT NULL,
    increment INTEGER NOT NULL DEFAULT 1
);

-- Passwords are kept as "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", never plain.
CREATE TABLE users (
    user_id       INTEGER PRIMARY KEY,
    username      VARCHAR2(64) NOT NULL UNIQUE COLLATE NOCASE,
    password_hash VARCHAR2(200) NOT NULL,
    displayname   VARCHAR2(100),
    email         VARCHAR2(100),
    enabled       VARCHAR2(1) NOT NULL DEFAULT 'Y'
);
INSERT INTO users (user_id, username, password_hash, displayname, email) VALUES
    (1, 'admin', 'pbkdf2-sha256$10000$5f1c9a2e7b3d4c8e9a0b1c2d3e4f5061$a8b0fc0b072198a1463a6e04f0476d10828572b151c31c48522ae473aefa2b21',
     'Administrator', 'admin@example.com');
INSERT INTO qiro_sequences (name, value) VALUES ('USERS_SEQ', 100);

-- Demo data for queries, joins and the generic master-data procedures.
CREATE TABLE demo_currency (
    currency_id   INTEGER PRIMARY KEY,
    code          VARCHAR2(3) NOT NULL UNIQUE,
    name          VARCHAR2(40) NOT NULL,
    decimals      NUMBER(2) NOT NULL DEFAULT 2,
    rate          NUMBER(12,4),
    valid_from    DATE,
    note          CLOB
);
INSERT INTO demo_currency VALUES (1, 'HUF', 'Forint', 0, 1, '2024-01-01 00:00:00', NULL);
INSERT INTO demo_currency VALUES (2, 'EUR', 'Euro', 2, 390.5, '2024-01-01 00:00:00', 'single currency');
INSERT INTO demo_currency VALUES (3, 'USD', 'US dollar', 2, 355.25, '2024-02-15 08:30:00', NULL);
INSERT INTO demo_currency VALUES (4, 'CHF', 'Swiss franc', 2, NULL, NULL, NULL);
INSERT INTO qiro_sequences (name, value) VALUES ('DEMO_CURRENCY_SEQ', 4);

CREATE TABLE demo_country (
    country_id  INTEGER PRIMARY KEY,
    code        VARCHAR2(2) NOT NULL,
    name        VARCHAR2(40) NOT NULL,
    currency_id INTEGER REFERENCES demo_currency (currency_id)
);
INSERT INTO demo_country VALUES (1, 'HU', 'Magyarország', 1);
INSERT INTO demo_country VALUES (2, 'AT', 'Österreich', 2);
INSERT INTO demo_country VALUES (3, 'CH', 'Schweiz', 4);
INSERT INTO demo_country VALUES (4, 'XX', 'Nowhere', NULL);
