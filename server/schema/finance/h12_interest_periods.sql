-- The bank interest rate as a chain of periods: each starts the day after the previous
-- one ends; the last one is open (no end) and is the only one that changes.
CREATE TABLE bank_interest (
    interest_id INTEGER PRIMARY KEY,
    date_from   DATE NOT NULL,
    date_to     DATE,
    interest    NUMBER(8,4) NOT NULL
);
INSERT INTO qiro_sequences (name, value) VALUES ('BANK_INTEREST_SEQ', 100000);
INSERT INTO bank_interest (interest_id, date_from, date_to, interest) VALUES
    (30001, '2023-01-01 00:00:00', '2023-12-31 00:00:00', 13),
    (30002, '2024-01-01 00:00:00', '2024-12-31 00:00:00', 7.25),
    (30003, '2025-01-01 00:00:00', NULL, 6.5);
-- The administrator keeps the customer accounts and with them the interest periods.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'account_mod_customer');
