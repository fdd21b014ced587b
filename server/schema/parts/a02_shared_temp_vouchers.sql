-- Temporary vouchers under the names the windows read: the head's own key and user,
-- the prefix the items are written under, item links to sites and work items, and
-- free memos per item. The old head names stay readable for the built queries.

ALTER TABLE move_temp_head RENAME COLUMN temp_id TO temp_head_id;
ALTER TABLE move_temp_head RENAME COLUMN user_id TO usr_id;
ALTER TABLE move_temp_head ADD COLUMN temp_id INTEGER GENERATED ALWAYS AS (temp_head_id) VIRTUAL;
ALTER TABLE move_temp_head ADD COLUMN user_id INTEGER GENERATED ALWAYS AS (usr_id) VIRTUAL;
ALTER TABLE move_temp_head ADD COLUMN prefix_id VARCHAR2(10) GENERATED ALWAYS AS (prefix) VIRTUAL;

ALTER TABLE move_temp_item ADD COLUMN site_voucher_id INTEGER;
CREATE INDEX move_temp_item_head ON move_temp_item (temp_head_id);

CREATE TABLE move_temp_memo (
    move_temp_memo_id INTEGER PRIMARY KEY,
    temp_id           INTEGER NOT NULL,
    memo_type         VARCHAR2(20),
    memo              VARCHAR2(2000)
);
CREATE INDEX move_temp_memo_item ON move_temp_memo (temp_id);
