object VkmAboutForm: TVkmAboutForm
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsDialog
  ClientHeight = 268
  ClientWidth = 431
  Position = poScreenCenter
  Scaled = False
  OnClose = FormClose
  object Image1: TImage
    Left = 16
    Top = 16
    Width = 32
    Height = 32
    Transparent = True
  end
  object Image2: TImage
    Left = 16
    Top = 170
    Width = 134
    Height = 64
    Transparent = True
  end
  object Image3: TImage
    Left = 160
    Top = 170
    Width = 79
    Height = 64
    Transparent = True
  end
  object Image4: TImage
    Left = 250
    Top = 170
    Width = 166
    Height = 64
    Transparent = True
  end
  object Label0: TLabel
    Left = 49
    Top = 16
    Font.Color = clWhite
    Font.Height = -29
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
  object Label1: TLabel
    Left = 48
    Top = 15
    Font.Color = clBlack
    Font.Height = -29
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
  object Label2: TLabel
    Left = 62
    Top = 64
    Transparent = True
  end
  object Label4: TLabel
    Left = 62
    Top = 100
    Cursor = crHandPoint
    Font.Color = clBlue
    Font.Style = [fsUnderline]
    ParentFont = False
    Transparent = True
    OnClick = Label4Click
  end
  object Label5: TLabel
    Left = 62
    Top = 116
    Cursor = crHandPoint
    Font.Color = clBlue
    Font.Style = [fsUnderline]
    ParentFont = False
    Transparent = True
    OnClick = Label5Click
  end
  object Bevel2: TBevel
    Left = 16
    Top = 54
    Width = 399
    Height = 2
  end
  object Bevel1: TBevel
    Left = 16
    Top = 162
    Width = 399
    Height = 2
  end
  object Button: TVkButton
    Left = 339
    Top = 132
    Width = 75
    Height = 25
    Caption = 'OK'
    ModalResult = 1
    TabOrder = 0
  end
end
