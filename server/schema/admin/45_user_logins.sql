-- Logins and logouts of users: a row per login the server accepts, closed when the
-- client ends its session. session_guid names the login (never the cookie).

CREATE TABLE usr_logins (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    session_guid  VARCHAR2(40) NOT NULL,
    session_hash  VARCHAR2(64),
    usr_id        INTEGER NOT NULL,
    site_id       INTEGER,
    login_date    DATE NOT NULL,
    logout_date   DATE,
    logout_reason INTEGER,
    computer_ip   VARCHAR2(45),
    computer_name VARCHAR2(64),
    application   VARCHAR2(40)
);
CREATE INDEX usr_logins_date ON usr_logins (login_date);

INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('LOGOUT_REASON', 1, 1, NULL, 'Kilépés', NULL),
    ('LOGOUT_REASON', 1, 2, NULL, 'Felhasználóváltás', NULL),
    ('LOGOUT_REASON', 2, 1, NULL, 'Logout', NULL),
    ('LOGOUT_REASON', 2, 2, NULL, 'Change of user', NULL);

-- The demo's earlier logins.
INSERT INTO usr_logins (session_guid, usr_id, site_id, login_date, logout_date, logout_reason, computer_ip,
                        computer_name, application) VALUES
    ('2f7a9c10-0000-4000-8000-000000000001', 2, 1, '2026-03-02 08:01:12', '2026-03-02 16:45:03', 1, '10.0.0.21',
     'PENZTAR-01', 'qiro-clnt'),
    ('2f7a9c10-0000-4000-8000-000000000002', 3, 2, '2026-03-02 07:40:55', '2026-03-02 12:02:40', 2, '10.0.1.14',
     'SZERVIZ-02', 'qiro-clnt'),
    ('2f7a9c10-0000-4000-8000-000000000003', 1, 1, '2026-03-03 09:15:00', NULL, NULL, '10.0.0.2', 'ADMIN-PC',
     'qiro-clnt');
