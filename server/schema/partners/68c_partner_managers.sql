-- The partners' account managers as the card page reads them: the row's key under the
-- name customer_manager_id; Kovács Péter (101) is looked after by Kiss Anna of the
-- clerks and Tóth Péter of the mechanics.
ALTER TABLE customer_manager ADD COLUMN customer_manager_id INTEGER GENERATED ALWAYS AS (id) VIRTUAL;
INSERT INTO customer_manager (id, cus_id, custype_id, cus_link_id) VALUES
    (6801, 101, 21, 2),
    (6802, 101, 20, 4);
-- The worker's mark shown beside the name in the managers' worker list.
ALTER TABLE cus_link ADD COLUMN cus_link_drflag VARCHAR2(20);
