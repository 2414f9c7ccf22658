// Keeps the game library buildable while a folder is still empty.
