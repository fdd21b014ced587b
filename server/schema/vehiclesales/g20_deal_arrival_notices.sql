-- The deal card's arrival notices: the ZIZ (4) and e-mail (11) message types a buyer may
-- ask for, telling that the ordered vehicle has arrived at the dealer.

INSERT INTO ziz_type VALUES (4, 1, 'Tisztelt [ 1 ]! Megrendelt gépjárműve ([ 12 ]) megérkezett. Értékesítő: [ 9 ] ([ 10 ]), [ 11 ]', NULL, NULL, NULL, NULL);
INSERT INTO ziz_type VALUES (11, 2, 'Tisztelt [ 1 ]! Örömmel értesítjük, hogy megrendelt gépjárműve ([ 12 ]) megérkezett hozzánk. Értékesítője: [ 9 ] ([ 10 ]), [ 11 ]', NULL, 'Megérkezett gépjárműve ([ 12 ])', NULL, NULL);
