-- The payment-deadline buckets of the ageing list: each bucket's upper limit in days
-- overdue and its caption (the column of the list).
CREATE TABLE payment_deadline_bucket (
    max_day INTEGER NOT NULL PRIMARY KEY,
    description VARCHAR2(60)
);

INSERT INTO payment_deadline_bucket (max_day, description) VALUES
    (30, '1-30 nap'),
    (60, '31-60 nap'),
    (90, '61-90 nap'),
    (9999, '90 napon túl');
