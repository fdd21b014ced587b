-- The promotions a checklist's step offers: a discount head with its heading, text and
-- the picture shown on the tablet (the picture file itself is "PROMOPIC_<discount head
-- id>.jpg" in the server's "evhc" folder).
CREATE TABLE checklist_promo (
    checklist_item_id   INTEGER NOT NULL,
    discount_head_id    INTEGER NOT NULL,
    promo_head          VARCHAR2(200),
    promo_text          VARCHAR2(2000),
    checklist_promo_pic VARCHAR2(200),
    PRIMARY KEY (checklist_item_id, discount_head_id)
);
