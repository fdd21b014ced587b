-- Login without a password: authentication tokens (kept only as SHA-256 hashes of the
-- token text), Kerberos principals mapped to users, and quick-login codes (a two-letter
-- code and a four-character PIN, the PIN hashed with its code) with a failure counter.

CREATE TABLE zsm_auth_token (
    token_id      INTEGER PRIMARY KEY,
    token_hash    VARCHAR2(64) NOT NULL UNIQUE,
    user_id       INTEGER NOT NULL REFERENCES users (user_id),
    computer_name VARCHAR2(16) COLLATE NOCASE, -- null: any workstation
    run_mode      VARCHAR2(40),                -- null: any mode
    revoked       VARCHAR2(1)
);
-- Demo tokens: "DEMO-TOKEN-0001" for kissa on any workstation, "DEMO-TOKEN-REVOKED" revoked.
INSERT INTO zsm_auth_token (token_id, token_hash, user_id, computer_name, run_mode, revoked) VALUES
    (1, 'a6066eac04cc6f61a22e145c58301d865a4d2304ed01485a5dbf09bad6edb4c7', 2, NULL, NULL, NULL);
INSERT INTO zsm_auth_token (token_id, token_hash, user_id, computer_name, run_mode, revoked) VALUES
    (2, 'c62aa8571f3b8077376657dfa7e4daa3f2284b417c872aa2830a03ab95d26e32', 2, NULL, NULL, 'y');

-- Only principals registered here are accepted; an unknown name is refused.
CREATE TABLE zsm_kerberos_user (
    principal VARCHAR2(128) PRIMARY KEY COLLATE NOCASE,
    user_id   INTEGER NOT NULL REFERENCES users (user_id)
);
INSERT INTO zsm_kerberos_user (principal, user_id) VALUES ('kissa@DEMO.EXAMPLE', 2);

CREATE TABLE zsm_quick_code (
    code     VARCHAR2(2) PRIMARY KEY,
    user_id  INTEGER NOT NULL REFERENCES users (user_id),
    pin_hash VARCHAR2(64) NOT NULL,        -- SHA-256 of "<code>:<pin>"
    failures INTEGER NOT NULL DEFAULT 0    -- locked after five failed attempts
);
-- Demo quick code "KS" with PIN "2468" for kissa.
INSERT INTO zsm_quick_code (code, user_id, pin_hash) VALUES
    ('KS', 2, '14b8718e87429e821d1c1dd53677da808ec5367e4e037c38d4060bdc291060ec');
