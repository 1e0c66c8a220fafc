object Form1: TForm
  Left = 

