-- What the stock lists read of an article: its registered price, its booking group, its
-- statistical number, whether it is kept in stock permanently; and which movement types
-- move stock (0: none, 1: counted by the day, 2: by the moment).

ALTER TABLE article ADD COLUMN storeprice NUMBER(16,4);
ALTER TABLE article ADD COLUMN art_booking_group_id INTEGER;
ALTER TABLE article ADD COLUMN ksh_id INTEGER;
ALTER TABLE article ADD COLUMN permanent VARCHAR2(1);
UPDATE article SET storeprice = certified_purchprice WHERE storeprice IS NULL;

ALTER TABLE movetype ADD COLUMN movetype_flag INTEGER NOT NULL DEFAULT 1;

-- A movement line's quantity per base unit under the name the voucher lists read, its
-- price in the voucher's currency and who recorded it.
ALTER TABLE storemove ADD COLUMN q_multiplayer NUMBER(14,4) GENERATED ALWAYS AS (unit_multiplayer) VIRTUAL;
ALTER TABLE storemove ADD COLUMN curr_price NUMBER(16,4);
ALTER TABLE storemove ADD COLUMN record_create_user VARCHAR2(60);
